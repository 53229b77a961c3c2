#pragma once
// Fixtures shared by the test programs: temporary folders, files, running a
// program (to its end or in the background), finding one on the path, and
// archive pairs built with the real packer and mounted.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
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

// Makes a folder the current one, and the one before it current again when destroyed.
class InFolder {
public:
    explicit InFolder(const std::string& path);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::string previous_;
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

// Sets variables of the environment for one scope (nullopt: unsets one),
// then puts them back as they were.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const std::vector<std::pair<std::string, std::optional<std::string>>>& values);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// True when PATH holds an executable of that name.
bool onPath(const std::string& program);

// A program running in the background. env changes the test's own
// environment for it: "NAME=value" sets, a bare "NAME" removes. stderr goes
// to errPath when one is given, stdout to /dev/null then too.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& errPath = std::string());
    // Asks a program still running to end (an X server then cleans up after
    // itself), and makes sure it does.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The exit status (128 + the signal when one ended it), or -1 while it
    // still runs after the limit.
    int wait(std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// A copy of the game's executable in dir (the game reads the folder of its
// real path, so a link would not do); returns its path.
std::string installGame(const TempDir& dir);

// The lines of text that begin with prefix.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix);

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
