#pragma once
// Fixtures shared by the test programs: temporary folders, files, running a
// program, and archive pairs built with the real packer and mounted.
#include <string>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

// Writes bytes to path, creating the folders on the way.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

struct CommandResult {
    int status = -1;  // exit status, or -1 when it didn't exit normally
    std::string out;
    std::string err;
};
// Runs a program (no shell) and collects what it printed.
CommandResult runCommand(const std::vector<std::string>& argv);

// Packs sourceDir into outDir with brindlemoor-archive; fails the test on error.
void packArchive(const std::string& sourceDir, const std::string& outDir);

// Packs a folder, mounts the pair as "archive" (the default) and "std" as a
// disk mount; unmounts both when destroyed.
class MountedArchive {
public:
    explicit MountedArchive(const std::string& sourceDir);
    ~MountedArchive();
    MountedArchive(const MountedArchive&) = delete;
    MountedArchive& operator=(const MountedArchive&) = delete;
    const std::string& pairDir() const { return out_.path(); }

private:
    TempDir out_;
};

}  // namespace testing_support
