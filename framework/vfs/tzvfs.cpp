#include "vfs/tzvfs.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <zlib.h>

#include "base/Exception.h"
#include "Text.h"
#include "Win32.h"

namespace lum {

namespace {

struct MountTable {
    std::map<std::wstring, std::unique_ptr<VfsMount>> mounts;
    VfsMount* defaultMount = nullptr;
};

MountTable& table() {
    static MountTable instance;
    return instance;
}

std::string diskPath(const std::wstring& path) {
    std::wstring slashed = path;
    std::replace(slashed.begin(), slashed.end(), L'\\', L'/');
    return platform::toUtf8(slashed);
}

uint32_t readLe32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::vector<unsigned char> readWholeFile(FILE* file) {
    std::vector<unsigned char> data;
    if (fseek(file, 0, SEEK_END) != 0) return data;
    long length = ftell(file);
    if (length <= 0 || fseek(file, 0, SEEK_SET) != 0) return data;
    data.resize(static_cast<size_t>(length));
    data.resize(fread(data.data(), 1, data.size(), file));
    return data;
}

std::vector<unsigned char> allocate(size_t size, int line) {
    try {
        return std::vector<unsigned char>(size);
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryException(line);
    }
}

std::string entryText(const std::wstring& name) { return platform::toUtf8(name); }

// Reads storedSize bytes at the entry's offset, refusing entries that reach
// past the end of the data file.
std::vector<unsigned char> readStoredBytes(const VfsMount& mount, const std::wstring& name,
                                           const VfsArchiveEntry& entry, int allocationLine) {
    if (!mount.dataFile) {
        errno = ENOENT;
        throw IOException("tzvfs", 222, "archive data file is not open: " + entryText(name));
    }
    std::vector<unsigned char> stored = allocate(entry.storedSize, allocationLine);
    if (fseek(mount.dataFile, static_cast<long>(entry.offset), SEEK_SET) != 0 ||
        fread(stored.data(), 1, stored.size(), mount.dataFile) != stored.size()) {
        throw IOException("tzvfs", 222, "archive entry lies beyond the data file: " + entryText(name));
    }
    return stored;
}

void openArchiveEntry(const VfsMount& mount, const std::wstring& rest, VfsStream& stream) {
    std::wstring name = vfsLowerCase(rest);
    auto found = mount.entries.find(name);
    if (found == mount.entries.end()) {
        errno = ENOENT;
        throw IOException("tzvfs", 222, platform::errorText(ENOENT) + ": " + entryText(name));
    }
    const VfsArchiveEntry& entry = found->second;
    if (entry.size == entry.storedSize) {
        stream.bytes = readStoredBytes(mount, name, entry, 218);
    } else {
        std::vector<unsigned char> packed = readStoredBytes(mount, name, entry, 203);
        stream.bytes = allocate(entry.size, 203);
        uLongf produced = entry.size;
        int result = uncompress(stream.bytes.data(), &produced, packed.data(), packed.size());
        if (result != Z_OK || produced != entry.size) {
            throw IOException("tzvfs", 222, "archive entry is damaged (does not inflate): " + entryText(name));
        }
    }
    stream.size = static_cast<int>(stream.bytes.size());
}

}  // namespace

VfsMount::~VfsMount() {
    if (dataFile) fclose(dataFile);
}

std::wstring vfsLowerCase(const std::wstring& name) {
    std::wstring lower = name;
    for (wchar_t& c : lower) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return lower;
}

std::unique_ptr<VfsMount> vfsCreateDiskMount(const std::wstring& name) {
    return std::make_unique<VfsMount>(kVfsDisk, name);
}

void vfsAddMount(std::unique_ptr<VfsMount> mount) {
    MountTable& t = table();
    std::unique_ptr<VfsMount>& slot = t.mounts[mount->name];
    bool wasDefault = slot && t.defaultMount == slot.get();
    slot = std::move(mount);
    if (wasDefault) t.defaultMount = slot.get();
}

void vfsParseIndex(const unsigned char* data, size_t length, std::map<std::wstring, VfsArchiveEntry>& entries) {
    size_t at = 0;
    while (length - at >= 16) {
        VfsArchiveEntry entry{readLe32(data + at), readLe32(data + at + 4), readLe32(data + at + 8)};
        uint32_t nameLength = readLe32(data + at + 12);
        size_t nameBytes = (static_cast<size_t>(nameLength) + (nameLength & 1)) * 2;
        if (nameLength > (length - at - 16) / 2 || nameBytes > length - at - 16) break;
        std::u16string units(nameLength, u'\0');
        for (uint32_t i = 0; i < nameLength; ++i) {
            const unsigned char* p = data + at + 16 + 2 * i;
            units[i] = static_cast<char16_t>(p[0] | p[1] << 8);
        }
        entries.emplace(vfsLowerCase(platform::fromUtf16(units)), entry);  // the first record wins
        at += 16 + nameBytes;
    }
}

void vfsMountArchive(const std::wstring& name, const std::wstring& dataPath, const std::wstring& indexPath) {
    auto mount = std::make_unique<VfsMount>(kVfsArchive, name);
    if (FILE* index = fopen(diskPath(indexPath).c_str(), "rb")) {
        std::vector<unsigned char> bytes = readWholeFile(index);
        fclose(index);
        vfsParseIndex(bytes.data(), bytes.size(), mount->entries);
    }
    mount->dataFile = fopen(diskPath(dataPath).c_str(), "rb");
    vfsAddMount(std::move(mount));
}

void vfsSetDefaultMount(const std::wstring& name) {
    MountTable& t = table();
    auto found = t.mounts.find(name);
    if (found != t.mounts.end()) t.defaultMount = found->second.get();
}

void vfsUnmount(const std::wstring& name) {
    MountTable& t = table();
    auto found = t.mounts.find(name);
    if (found == t.mounts.end()) return;
    if (t.defaultMount == found->second.get()) t.defaultMount = nullptr;
    t.mounts.erase(found);
}

const VfsMount* vfsFindMount(const std::wstring& name) {
    auto found = table().mounts.find(name);
    return found == table().mounts.end() ? nullptr : found->second.get();
}

VfsStream* vfsOpen(const std::wstring& path) {
    size_t colon = path.find(L':');
    std::wstring mountName = colon == std::wstring::npos ? std::wstring() : path.substr(0, colon);
    std::wstring rest = colon == std::wstring::npos ? path : path.substr(colon + 1);
    if (rest.empty()) return nullptr;

    MountTable& t = table();
    auto found = t.mounts.find(mountName);
    VfsMount* mount = found != t.mounts.end() ? found->second.get() : t.defaultMount;
    if (!mount) return nullptr;

    auto stream = std::make_unique<VfsStream>();
    stream->kind = mount->kind;
    switch (mount->kind) {
    case kVfsDisk: stream->file = fopen(diskPath(rest).c_str(), "rb"); break;
    case kVfsArchive: openArchiveEntry(*mount, rest, *stream); break;
    default: break;  // no module resources here; a reserved mount gives an empty stream
    }
    return stream.release();
}

size_t vfsRead(VfsStream* stream, void* buffer, size_t elementSize, size_t count) {
    if (!stream) return 0;
    if (stream->kind == kVfsDisk) return stream->file ? fread(buffer, elementSize, count, stream->file) : 0;
    if (!buffer || elementSize == 0 || count == 0 || stream->bytes.empty()) return 0;
    size_t left = static_cast<size_t>(stream->size - stream->position);
    size_t n = std::min(count, left / elementSize);
    if (n == 0) return 0;
    memcpy(buffer, stream->bytes.data() + stream->position, n * elementSize);
    stream->position += static_cast<int>(n * elementSize);
    return n;
}

int vfsSeek(VfsStream* stream, long offset, int whence) {
    if (!stream) return 1;
    if (stream->kind == kVfsDisk) {
        static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
        if (!stream->file || whence < 0 || whence > 2) return 1;
        return fseek(stream->file, offset, kWhence[whence]) == 0 ? 0 : 1;
    }
    if (stream->bytes.empty() || stream->size <= 0) return 1;
    long target;
    switch (whence) {
    case 0: target = offset; break;
    case 1: target = stream->position + offset; break;
    case 2: target = stream->size + offset; break;
    default: return 1;
    }
    stream->position = static_cast<int>(std::clamp<long>(target, 0, stream->size));
    return 0;
}

int vfsClose(VfsStream* stream) {
    if (!stream) return 0;
    int result = 0;
    if (stream->kind == kVfsDisk && stream->file) result = fclose(stream->file);
    delete stream;
    return result;
}

wchar_t* vfsReadLine(VfsStream* stream, wchar_t* buffer) {
    int length = 0;
    unsigned char byte;
    while (length < kVfsLineCapacity - 1) {
        if (vfsRead(stream, &byte, 1, 1) != 1) {
            buffer[length] = 0;
            // A last line without a line ending still counts.
            return length > 0 ? buffer : nullptr;
        }
        if (byte == '\r' || byte == '\n') break;
        buffer[length++] = static_cast<wchar_t>(byte);
    }
    buffer[length] = 0;
    return buffer;
}

std::vector<unsigned char> vfsReadAll(VfsStream* stream) {
    std::vector<unsigned char> data;
    unsigned char chunk[8192];
    size_t n;
    while ((n = vfsRead(stream, chunk, 1, sizeof chunk)) > 0) data.insert(data.end(), chunk, chunk + n);
    return data;
}

namespace {
VfsStream* streamOf(SDL_RWops* context) {
    return context ? static_cast<VfsStream*>(context->hidden.unknown.data1) : nullptr;
}
}  // namespace

SDL_RWops* vfsRwFromStream(VfsStream* stream) {
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) {
        vfsClose(stream);
        return nullptr;
    }
    ops->seek = vfsRwSeek;
    ops->read = vfsRwRead;
    ops->write = vfsRwWrite;
    ops->close = vfsRwClose;
    ops->hidden.unknown.data1 = stream;
    return ops;
}

int vfsRwSeek(SDL_RWops* context, int offset, int whence) {
    VfsStream* stream = streamOf(context);
    if (!stream) {
        SDL_SetError("Error seeking in datastream");
        return -1;
    }
    if (vfsSeek(stream, offset, whence) != 0) return -1;
    if (stream->kind == kVfsDisk) return static_cast<int>(ftell(stream->file));
    return stream->position;
}

int vfsRwRead(SDL_RWops* context, void* buffer, int size, int count) {
    VfsStream* stream = streamOf(context);
    if (!stream || size <= 0 || count <= 0) return 0;
    return static_cast<int>(vfsRead(stream, buffer, static_cast<size_t>(size), static_cast<size_t>(count)));
}

int vfsRwWrite(SDL_RWops* context, const void* buffer, int size, int count) {
    VfsStream* stream = streamOf(context);
    if (!stream || stream->kind != kVfsDisk || !stream->file || size <= 0 || count <= 0) return 0;
    return static_cast<int>(fwrite(buffer, static_cast<size_t>(size), static_cast<size_t>(count), stream->file));
}

int vfsRwClose(SDL_RWops* context) {
    VfsStream* stream = streamOf(context);
    SDL_FreeRW(context);
    vfsClose(stream);
    return 0;
}

}  // namespace lum
