#pragma once
// Writes an archive pair in the format the file system mounts: an index of
// records (offset, size, stored size, UTF-16LE name padded to 4 bytes) and a
// data file of the entries' bytes, each raw unless zlib makes it at least a
// tenth smaller.
#include <string>
#include <vector>

namespace lum {

class ArchiveWriter {
public:
    void add(const std::wstring& name, const std::vector<unsigned char>& bytes);
    // False with a message when a file can't be written.
    bool write(const std::string& indexPath, const std::string& dataPath, std::string& error) const;

private:
    struct Entry {
        std::wstring name;
        std::vector<unsigned char> stored;
        uint32_t size;
    };
    std::vector<Entry> entries_;
};

}  // namespace lum
