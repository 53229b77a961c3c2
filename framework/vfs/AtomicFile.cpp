#include "vfs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Win32.h"
#include "vfs/tzvfs.h"

namespace lum {

namespace {

constexpr int kTemporaryAttempts = 100;

FileWriteResult failure(int error, const char* step, const std::string& file) {
    if (error == 0) error = EIO;
    return {error, std::string(step) + " " + file + ": " + platform::errorText(error)};
}

// "folder/.name.tmp<pid>-<n>": beside the target, so the rename stays on one
// file system, and hidden, so no scan of the folder takes it for a save file.
std::string temporaryName(const std::string& target, int attempt) {
    const size_t slash = target.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, name) + "." + target.substr(name) + ".tmp" + std::to_string(getpid()) + "-" +
           std::to_string(attempt);
}

// A new file, never one that is there already (a leftover of a crash).
int createTemporary(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        name = temporaryName(target, attempt);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// False with errno set; a write that takes nothing counts as an I/O error.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A file system that can't sync (EINVAL) has still taken the bytes.
bool syncToDisk(int fd) { return fsync(fd) == 0 || errno == EINVAL; }

// Makes the rename itself last; the new file is complete either way.
void syncFolderOf(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

FileWriteResult writeFileAtomically(const std::wstring& path, std::string_view bytes) {
    if (path.empty()) return failure(ENOENT, "cannot write", "a file without a name");
    const std::string target = vfsDiskPath(path);
    // 1. The temporary file.
    std::string temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) return failure(errno, "cannot create a temporary file for", target);
    // 2. Every byte, on the disk, closed.
    const char* step = nullptr;
    int error = 0;
    if (!writeAll(fd, bytes)) {
        step = "cannot write";
    } else if (!syncToDisk(fd)) {
        step = "cannot flush";
    }
    if (step != nullptr) error = errno;
    if (close(fd) != 0 && step == nullptr) {
        step = "cannot close";
        error = errno;
    }
    // 3. Over the old file, in one step.
    if (step == nullptr && rename(temporary.c_str(), target.c_str()) != 0) {
        step = "cannot replace";
        error = errno;
    }
    if (step != nullptr) {
        unlink(temporary.c_str());
        return failure(error, step, target);
    }
    syncFolderOf(target);
    return {};
}

}  // namespace lum
