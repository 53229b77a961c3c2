/*
 * Resolves "mount:rest" paths to streams that are read, sought and closed the same way whether the
 * bytes lie in a loose file or an archive. A disk stream wraps an open FILE, while an archive
 * stream holds the entry's whole content in memory, checked, read and inflated at opening.
 * Mounting parses the index into a map and keeps the data file open for later entries. One shared
 * mount table serves all lookups, and the SDL callbacks at the end pass their work to the same
 * stream functions.
 */
#include "vfs/tzvfs.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <zlib.h>

#include "base/Exception.h"
#include "Text.h"
#include "Win32.h"

namespace lum {

namespace {

// The map owns the mounts; defaultMount only points at one of them, so replacing or erasing a
// mount has to update it too.
struct MountTable {
    std::map<std::wstring, std::unique_ptr<VfsMount>> mounts;
    VfsMount* defaultMount = nullptr;
};

// Built on first use, so it is ready even when called during another file's static initialisation.
MountTable& table() {
    static MountTable instance;
    return instance;
}

// Assembled byte by byte, so host byte order and alignment don't matter.
uint32_t readLe32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr uint32_t kLargestEntry = INT_MAX;      // a stream's size and position are ints
constexpr uint64_t kMostInflatedPerByte = 1032;  // deflate's best case: 258 bytes from 2 bits
// A packed entry's buffer starts at this much (less when the entry is smaller)
// and grows as inflating fills it, so a record that lies about its size costs
// no more than the bytes really there.
constexpr size_t kFirstInflateBlock = 1 << 20;

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Reports the current errno, so call it right after the failing step. It is copied first because
// building the message may change it.
[[noreturn]] void throwPairError(const char* what, const std::wstring& path) {
    int error = errno;
    throw IOException("tzvfs", 222, std::string(what) + " " + vfsDiskPath(path) + ": " + platform::errorText(error));
}

// Opens one file of an archive pair; its size in size.
FilePtr openPairFile(const char* what, const std::wstring& path, uint64_t& size) {
    FilePtr file(fopen(vfsDiskPath(path).c_str(), "rb"));
    if (!file) throwPairError(what, path);
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0) throwPairError(what, path);
    if (S_ISDIR(info.st_mode)) {
        // fstat succeeded, so the reason has to be set by hand for throwPairError to read.
        errno = EISDIR;
        throwPairError(what, path);
    }
    size = static_cast<uint64_t>(info.st_size);
    return file;
}

// A loose file of a disk mount. A folder would open too, but reads as
// nothing sensible: it is refused like a file that isn't there.
FILE* openLooseFile(const std::string& path, int& error) {
    FilePtr file(fopen(path.c_str(), "rb"));
    if (!file) {
        error = errno;
        return nullptr;
    }
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0) {
        // Copied before returning, as closing the file on the way out may change errno.
        error = errno;
        return nullptr;
    }
    if (S_ISDIR(info.st_mode)) {
        error = EISDIR;
        return nullptr;
    }
    return file.release();
}

// Turns a failed allocation into the engine's own exception, which carries the caller's line
// argument. Reserving first asks for the needed size rather than leaving the growth step to
// resize.
void resizeBytes(std::vector<unsigned char>& bytes, size_t size, int line) {
    try {
        bytes.reserve(size);
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryException(line);
    }
}

std::string entryText(const std::wstring& name) { return platform::toUtf8(name); }

// Reads the entry's stored bytes, whose place vfsEntryFault has checked.
std::vector<unsigned char> readStoredBytes(const VfsMount& mount, const std::wstring& name,
                                           const VfsArchiveEntry& entry, int allocationLine) {
    if (!mount.dataFile) {
        errno = ENOENT;
        throw IOException("tzvfs", 222, "archive data file is not open: " + entryText(name));
    }
    std::vector<unsigned char> stored;
    resizeBytes(stored, entry.storedSize, allocationLine);
    // Every entry of a mount shares this one FILE and its position, so each read seeks first. A
    // short read catches a data file that has shrunk since its size was taken at mounting.
    if (fseek(mount.dataFile, static_cast<long>(entry.offset), SEEK_SET) != 0 ||
        fread(stored.data(), 1, stored.size(), mount.dataFile) != stored.size()) {
        throw IOException("tzvfs", 222, "archive entry lies beyond the data file: " + entryText(name));
    }
    return stored;
}

// Inflates packed into out, which ends with exactly size bytes; false when the
// stream is damaged or gives another length. The buffer grows only as the
// stream fills it.
bool inflateEntry(const std::vector<unsigned char>& packed, uint32_t size, std::vector<unsigned char>& out) {
    // Zeroed fields make zlib use its default allocator and start with total_out at 0.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw OutOfMemoryException(203);
    // Runs inflateEnd on every way out, including a throw from resizeBytes.
    std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&z, inflateEnd);
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    resizeBytes(out, std::min<size_t>(size, kFirstInflateBlock), 203);
    for (;;) {
        // Worked out anew each round, because growing the vector may move its buffer. total_out
        // counts the bytes written so far, so inflating resumes right behind them.
        z.next_out = out.data() + z.total_out;
        z.avail_out = static_cast<uInt>(out.size() - z.total_out);
        int result = inflate(&z, Z_NO_FLUSH);
        // total_out can't pass the buffer's size, nor the buffer pass size, so equality also means
        // that no unused tail is left in out.
        if (result == Z_STREAM_END) return z.total_out == size;
        // Stopped with room left: the stream is cut short. Full at size: it is longer.
        if (result != Z_OK || z.avail_out != 0 || out.size() == size) return false;
        // Doubles up to the claimed size: an entry of 3 MiB gets 1, then 2, then 3 MiB.
        resizeBytes(out, std::min<size_t>(size, 2 * out.size()), 203);
    }
}

// Fills the stream with the entry's complete content or throws. The name is lower-cased to match
// the index keys, but its slashes stay as given, unlike in a disk path.
void openArchiveEntry(const VfsMount& mount, const std::wstring& rest, VfsStream& stream) {
    std::wstring name = vfsLowerCase(rest);
    auto found = mount.entries.find(name);
    if (found == mount.entries.end()) {
        errno = ENOENT;
        throw IOException("tzvfs", 222, platform::errorText(ENOENT) + ": " + entryText(name));
    }
    const VfsArchiveEntry& entry = found->second;
    // Has to come before any read, because storedSize decides how much readStoredBytes allocates
    // and offset where it seeks.
    if (const char* fault = vfsEntryFault(mount, entry)) {
        throw IOException("tzvfs", 222, std::string("archive entry ") + fault + ": " + entryText(name));
    }
    // Equal sizes mean raw bytes, so a packed entry must never have a stored size equal to its
    // real one.
    if (entry.size == entry.storedSize) {
        stream.bytes = readStoredBytes(mount, name, entry, 218);
    } else if (!inflateEntry(readStoredBytes(mount, name, entry, 203), entry.size, stream.bytes)) {
        throw IOException("tzvfs", 222, "archive entry is damaged (does not inflate): " + entryText(name));
    }
    // Fits an int, since vfsEntryFault refused sizes above INT_MAX.
    stream.size = static_cast<int>(stream.bytes.size());
}

}  // namespace

std::string vfsDiskPath(const std::wstring& path) {
    std::wstring slashed = path;
    std::replace(slashed.begin(), slashed.end(), L'\\', L'/');
    return platform::toUtf8(slashed);
}

VfsMount::~VfsMount() {
    if (dataFile) fclose(dataFile);
}

// Changes A to Z only and leaves other letters alone, whatever the locale. Index keys and
// looked-up names both pass through here, so a change affects both sides of the match.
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

// Takes over a mount, which must not be null, and replaces one of the same name. The old mount's
// destructor closes its data file; archive streams already open hold their own bytes and go on
// working.
void vfsAddMount(std::unique_ptr<VfsMount> mount) {
    MountTable& t = table();
    std::unique_ptr<VfsMount>& slot = t.mounts[mount->name];
    // Asked before the assignment destroys the old mount, after which defaultMount would dangle.
    bool wasDefault = slot && t.defaultMount == slot.get();
    slot = std::move(mount);
    if (wasDefault) t.defaultMount = slot.get();
}

// A record is 16 bytes of numbers plus the padded name: 3 units take 8 bytes, so the next record
// starts 24 bytes on. Returns false when bytes are left over, but the records read up to there
// stay in entries. at never passes length, so length - at can't wrap.
bool vfsParseIndex(const unsigned char* data, size_t length, std::map<std::wstring, VfsArchiveEntry>& entries) {
    size_t at = 0;
    while (length - at >= 16) {
        VfsArchiveEntry entry{readLe32(data + at), readLe32(data + at + 4), readLe32(data + at + 8)};
        uint32_t nameLength = readLe32(data + at + 12);
        size_t nameBytes = (static_cast<size_t>(nameLength) + (nameLength & 1)) * 2;
        // The first test holds even where nameBytes has wrapped in a 32-bit size_t. The second
        // counts the padding: a 3-unit name with 6 bytes left passes the first and fails here, as
        // it needs 8.
        if (nameLength > (length - at - 16) / 2 || nameBytes > length - at - 16) break;
        std::u16string units(nameLength, u'\0');
        for (uint32_t i = 0; i < nameLength; ++i) {
            const unsigned char* p = data + at + 16 + 2 * i;
            units[i] = static_cast<char16_t>(p[0] | p[1] << 8);
        }
        entries.emplace(vfsLowerCase(platform::fromUtf16(units)), entry);  // the first record wins
        at += 16 + nameBytes;
    }
    return at == length;
}

// Gives null for a usable record, else the end of a sentence that the caller begins with "archive
// entry".
const char* vfsEntryFault(const VfsMount& mount, const VfsArchiveEntry& entry) {
    // Added in 64 bits, as two large 32-bit values could wrap to a small sum and pass.
    if (uint64_t(entry.offset) + entry.storedSize > mount.dataSize) return "lies beyond the data file";
    if (entry.size > kLargestEntry) return "is too large (2 GiB or more)";
    // 10 stored bytes can give at most 10320, so a claimed 10321 is refused before anything is
    // inflated.
    if (entry.size != entry.storedSize && entry.size > entry.storedSize * kMostInflatedPerByte) {
        return "claims more bytes than its packed data can hold";
    }
    return nullptr;
}

// The mount joins the table last, so a throw on the way leaves the table as it was. An index
// damaged part-way still mounts with the records before the damage, and indexWhole records that.
void vfsMountArchive(const std::wstring& name, const std::wstring& dataPath, const std::wstring& indexPath) {
    auto mount = std::make_unique<VfsMount>(kVfsArchive, name);
    uint64_t indexSize = 0;
    FilePtr index = openPairFile("archive index", indexPath, indexSize);
    std::vector<unsigned char> bytes(static_cast<size_t>(indexSize));
    // Cut to what was really read, so a short read isn't parsed as trailing zero bytes.
    bytes.resize(fread(bytes.data(), 1, bytes.size(), index.get()));
    if (ferror(index.get())) throwPairError("archive index", indexPath);
    mount->indexWhole = vfsParseIndex(bytes.data(), bytes.size(), mount->entries);
    // Ownership passes to the mount, whose destructor closes the file.
    mount->dataFile = openPairFile("archive data file", dataPath, mount->dataSize).release();
    vfsAddMount(std::move(mount));
}

// An unknown name leaves the current default in place.
void vfsSetDefaultMount(const std::wstring& name) {
    MountTable& t = table();
    auto found = t.mounts.find(name);
    if (found != t.mounts.end()) t.defaultMount = found->second.get();
}

void vfsUnmount(const std::wstring& name) {
    MountTable& t = table();
    auto found = t.mounts.find(name);
    if (found == t.mounts.end()) return;
    // Cleared before the erase, which destroys the mount it points at.
    if (t.defaultMount == found->second.get()) t.defaultMount = nullptr;
    t.mounts.erase(found);
}

// The pointer holds only until that mount is replaced or unmounted.
const VfsMount* vfsFindMount(const std::wstring& name) {
    auto found = table().mounts.find(name);
    return found == table().mounts.end() ? nullptr : found->second.get();
}

// "a:b/c" looks up mount "a" and opens "b/c"; without a colon the mount name is empty. If no mount
// has that name, the default mount gets the rest, with the prefix dropped. Null means an empty
// rest or no mount at all. A loose file that won't open still gives a stream, with error set,
// whereas a failing archive entry throws. The caller ends the stream with vfsClose.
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
    // Only the rest forms the disk path; the mount's name plays no part in it.
    case kVfsDisk: stream->file = openLooseFile(vfsDiskPath(rest), stream->error); break;
    case kVfsArchive: openArchiveEntry(*mount, rest, *stream); break;
    default: break;  // no module resources here; a reserved mount gives an empty stream
    }
    return stream.release();
}

// Returns whole elements read, as fread does; 0 covers a null stream, the end and a file that
// didn't open.
size_t vfsRead(VfsStream* stream, void* buffer, size_t elementSize, size_t count) {
    if (!stream) return 0;
    if (stream->kind == kVfsDisk) return stream->file ? fread(buffer, elementSize, count, stream->file) : 0;
    if (!buffer || elementSize == 0 || count == 0 || stream->bytes.empty()) return 0;
    size_t left = static_cast<size_t>(stream->size - stream->position);
    // With 10 bytes left and elements of 4, a request for 5 yields 2; position moves by 8 and the
    // last 2 bytes stay unread.
    size_t n = std::min(count, left / elementSize);
    if (n == 0) return 0;
    memcpy(buffer, stream->bytes.data() + stream->position, n * elementSize);
    stream->position += static_cast<int>(n * elementSize);
    return n;
}

// Returns 0 on success and 1 on failure. whence is 0 for the start, 1 for the current position and
// 2 for the end, mapped to the C constants for disk files.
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
    // An archive target outside the entry is moved to the nearest end and still counts as success:
    // -5 from the start lands on 0. This keeps size - position in vfsRead from going negative.
    stream->position = static_cast<int>(std::clamp<long>(target, 0, stream->size));
    return 0;
}

// Accepts null and a stream whose file never opened. The stream is deleted even when fclose
// reports an error.
int vfsClose(VfsStream* stream) {
    if (!stream) return 0;
    int result = 0;
    if (stream->kind == kVfsDisk && stream->file) result = fclose(stream->file);
    delete stream;
    return result;
}

// The buffer must have room for kVfsLineCapacity characters, the ending zero included. A longer
// line is split, and the next call carries on with its remainder. Null means the end was reached
// with nothing read.
wchar_t* vfsReadLine(VfsStream* stream, wchar_t* buffer) {
    int length = 0;
    unsigned char byte;
    while (length < kVfsLineCapacity - 1) {
        if (vfsRead(stream, &byte, 1, 1) != 1) {
            buffer[length] = 0;
            // A last line without a line ending still counts.
            return length > 0 ? buffer : nullptr;
        }
        // Either byte ends a line by itself, so "a\r\nb" reads as "a", "" and "b".
        if (byte == '\r' || byte == '\n') break;
        buffer[length++] = static_cast<wchar_t>(byte);
    }
    buffer[length] = 0;
    return buffer;
}

// Starts at the stream's current position, not at its beginning; a null stream gives no bytes.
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

// Takes the stream over in either case: it is closed here when SDL has no memory, and otherwise by
// vfsRwClose. The caller must not close it again.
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

// Returns the new position, as SDL expects, where vfsSeek gives only success or failure. SDL's
// whence values 0, 1 and 2 pass through unchanged.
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
    // Negative values are stopped here because the casts below would turn them into huge counts.
    if (!stream || size <= 0 || count <= 0) return 0;
    return static_cast<int>(vfsRead(stream, buffer, static_cast<size_t>(size), static_cast<size_t>(count)));
}

int vfsRwWrite(SDL_RWops* context, const void* buffer, int size, int count) {
    VfsStream* stream = streamOf(context);
    if (!stream || stream->kind != kVfsDisk || !stream->file || size <= 0 || count <= 0) return 0;
    return static_cast<int>(fwrite(buffer, static_cast<size_t>(size), static_cast<size_t>(count), stream->file));
}

int vfsRwClose(SDL_RWops* context) {
    // Fetched before SDL_FreeRW releases the context that holds the pointer.
    VfsStream* stream = streamOf(context);
    SDL_FreeRW(context);
    vfsClose(stream);
    return 0;
}

}  // namespace lum
