/*
 * Lists and reads the content from a plain folder or from a mounted archive, behind one interface.
 * Both classes collect the entry names in their constructor and answer has() by binary search in
 * that list, so read() refuses a name that was not there at the start. openContent picks the
 * class, and the archive stays mounted as long as its object lives.
 */
#include "ContentSource.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "base/Exception.h"
#include "Picture.h"
#include "Text.h"
#include "vfs/tzvfs.h"

namespace contentcheck {

namespace fs = std::filesystem;

namespace {

class FolderSource : public ContentSource {
public:
    explicit FolderSource(const fs::path& root) : root_(root) {
        // The folder is walked once. Names are kept relative to the root with "/" between the
        // parts on any platform, so they compare equal to archive names.
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            if (item.is_regular_file()) names_.push_back(fs::relative(item.path(), root).generic_string());
        }
        // has() uses binary_search, which gives wrong answers on an unsorted list.
        std::sort(names_.begin(), names_.end());
    }
    std::vector<std::string> names() const override { return names_; }
    bool has(const std::string& name) const override { return std::binary_search(names_.begin(), names_.end(), name); }
    std::optional<std::vector<uint8_t>> read(const std::string& name) const override {
        if (!has(name)) return std::nullopt;
        return content::readFileBytes((root_ / name).string());
    }

private:
    fs::path root_;
    std::vector<std::string> names_;
};

// Mounted as "checkarchive" for the checker's life.
class ArchiveSource : public ContentSource {
public:
    // The mount name is one constant, so two objects alive at once would share it, and the first
    // to go would unmount it.
    explicit ArchiveSource(const fs::path& folder) {
        lum::vfsMountArchive(kMount, platform::fromUtf8((folder / "Brindlemoor.z").string()),
                             platform::fromUtf8((folder / "Brindlemoor.o").string()));
        // The order of the mount's entries is kept as it is; it has to be ascending for the binary
        // search in has().
        for (const auto& entry : lum::vfsFindMount(kMount)->entries) names_.push_back(platform::toUtf8(entry.first));
    }
    ~ArchiveSource() override { lum::vfsUnmount(kMount); }
    std::vector<std::string> names() const override { return names_; }
    bool has(const std::string& name) const override { return std::binary_search(names_.begin(), names_.end(), name); }
    std::optional<std::vector<uint8_t>> read(const std::string& name) const override {
        if (!has(name)) return std::nullopt;
        try {
            // The path has the form "checkarchive:name". An Exception while opening or reading
            // becomes an empty result, the same as a missing entry.
            lum::VfsStreamPtr stream(lum::vfsOpen(std::wstring(kMount) + L":" + platform::fromUtf8(name)));
            if (!stream) return std::nullopt;
            std::vector<unsigned char> bytes = lum::vfsReadAll(stream.get());
            return std::vector<uint8_t>(bytes.begin(), bytes.end());
        } catch (const Exception&) {
            return std::nullopt;
        }
    }

private:
    static constexpr const wchar_t* kMount = L"checkarchive";
    std::vector<std::string> names_;
};

}  // namespace

std::unique_ptr<ContentSource> openContent(const std::string& folder) {
    fs::path root(folder);
    // This also refuses a path that exists but is a file.
    if (!fs::is_directory(root)) throw std::runtime_error(folder + ": no such folder");
    // Both files are needed. With only one of them the folder is read as a staged tree, and that
    // file is listed as an ordinary entry.
    if (fs::exists(root / "Brindlemoor.o") && fs::exists(root / "Brindlemoor.z")) {
        return std::make_unique<ArchiveSource>(root);
    }
    return std::make_unique<FolderSource>(root);
}

}  // namespace contentcheck
