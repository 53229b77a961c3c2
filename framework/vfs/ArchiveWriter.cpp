/*
 * Gathers entries in memory, then lays them out as an index and a data file in one pass. add
 * settles each entry's stored form, raw or deflated, and write only concatenates. Nothing marks a
 * packed entry except a stored size that differs from its size, which the reader compares.
 */
#include "vfs/ArchiveWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <zlib.h>

#include "Text.h"

namespace lum {

namespace {

void appendLe32(std::vector<unsigned char>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    FILE* file = fopen(path.c_str(), "wb");
    // An empty vector may have no buffer at all, which fwrite must not see.
    bool ok = file && (bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    if (file && fclose(file) != 0) ok = false;
    if (!ok) error = path + ": " + strerror(errno);
    return ok;
}

}  // namespace

// The size field is taken from the raw bytes and stays so when stored is replaced. Of 1000 bytes,
// a packed 900 is kept (9000 <= 9000) and 901 is not.
void ArchiveWriter::add(const std::wstring& name, const std::vector<unsigned char>& bytes) {
    Entry entry{name, bytes, static_cast<uint32_t>(bytes.size())};
    // The worst-case length, so compress2 can't run out of room; the call then overwrites it with
    // the real length.
    uLongf packedSize = compressBound(bytes.size());
    std::vector<unsigned char> packed(packedSize);
    // Inflating costs time at every open: pack only when zlib saves a tenth or more.
    if (!bytes.empty() && compress2(packed.data(), &packedSize, bytes.data(), bytes.size(), 9) == Z_OK &&
        10 * packedSize <= 9 * bytes.size()) {
        packed.resize(packedSize);
        entry.stored = std::move(packed);
    }
    entries_.push_back(std::move(entry));
}

bool ArchiveWriter::write(const std::string& indexPath, const std::string& dataPath, std::string& error) const {
    std::vector<unsigned char> index;
    std::vector<unsigned char> data;
    for (const Entry& entry : entries_) {
        std::u16string name = platform::toUtf16(entry.name);
        // The offset is the data size so far, so it must be recorded before this entry's bytes are
        // appended.
        appendLe32(index, static_cast<uint32_t>(data.size()));
        appendLe32(index, entry.size);
        appendLe32(index, static_cast<uint32_t>(entry.stored.size()));
        appendLe32(index, static_cast<uint32_t>(name.size()));
        for (char16_t unit : name) {
            index.push_back(static_cast<unsigned char>(unit & 0xFF));
            index.push_back(static_cast<unsigned char>(unit >> 8));
        }
        // The length field keeps the unpadded count: 3 units take 6 bytes plus 2 of padding.
        if (name.size() & 1) index.insert(index.end(), 2, 0);
        data.insert(data.end(), entry.stored.begin(), entry.stored.end());
    }
    return writeFile(indexPath, index, error) && writeFile(dataPath, data, error);
}

}  // namespace lum
