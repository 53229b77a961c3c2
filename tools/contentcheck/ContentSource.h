#pragma once
// Where the checker reads the content from: a staged folder (the tree the build
// packs) or a packed archive pair, read back through the virtual file system
// exactly as the game reads it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace contentcheck {

class ContentSource {
public:
    virtual ~ContentSource() = default;
    // Every entry name, sorted, as stored ("/" separators).
    virtual std::vector<std::string> names() const = 0;
    virtual bool has(const std::string& name) const = 0;
    // The entry's bytes; nothing when it is missing or can't be read.
    virtual std::optional<std::vector<uint8_t>> read(const std::string& name) const = 0;
};

// A folder holding Brindlemoor.o and Brindlemoor.z is read as the archive;
// any other folder as a staged tree. Throws when the folder is missing.
std::unique_ptr<ContentSource> openContent(const std::string& folder);

}  // namespace contentcheck
