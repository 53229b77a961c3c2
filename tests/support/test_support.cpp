/*
 * Gives tests scratch folders, child programs, environment changes and mounted archives, mostly as
 * objects that undo their work when destroyed. TempDir underlies much of it: runCommand() catches
 * a program's output in files there, and MountedArchive packs its pair into one. Programs start
 * through posix_spawnp, either waited for to the end by runCommand() or polled by ChildProcess,
 * which remembers the exit status once it has collected it. The working folder, the environment
 * variables and the mounts belong to the whole process, so the objects changing them should be
 * nested, the last made going first.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Text.h"
#include "vfs/tzvfs.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place with a unique ending, so it needs a writable,
    // zero-terminated copy of the pattern.
    std::string pattern = (fs::temp_directory_path() / "brindlemoor-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

// The old folder is noted before the change; if the change throws, nothing has moved and no
// destructor runs.
InFolder::InFolder(const std::string& path) : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

InFolder::~InFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

void writeFile(const std::string& path, const std::string& bytes) {
    fs::path p(path);
    // A bare file name has no parent, and create_directories is not called with an empty path.
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that can't be opened reads as an empty string, so callers can't tell it from an empty
// file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Output goes to files and not pipes, so a program that prints a lot can't block on a full pipe
// while this waits for it to end.
CommandResult runCommand(const std::vector<std::string>& argv) {
    CommandResult result;
    TempDir capture;
    std::string outPath = capture.file("out"), errPath = capture.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A program that could not be started leaves status at -1 and both texts empty.
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status, and -1 stays.
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

namespace {

void putVariable(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(const std::vector<std::pair<std::string, std::optional<std::string>>>& values) {
    for (const auto& [name, value] : values) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before putVariable() runs, since setenv may invalidate the
        // pointer getenv gave. nullopt records a variable that was not set, so that it is unset
        // again later.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        putVariable(name, value);
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) putVariable(name, value);
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    // With "a:b" the passes start at 0 and 2, then at becomes 4, past the length of 3, and the
    // loop ends. Empty entries are skipped.
    while (at <= dirs.size()) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(at, end - at);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

namespace {

// The test's environment with the changes applied.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    // An entry without '=' is a name as a whole, because substr takes npos as the rest of the
    // string.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> result;
    for (char** e = environ; *e; ++e) {
        bool changed = false;
        // Whole names are compared, so a change to PATH leaves PATHEXT alone. Inherited entries
        // named in changes are dropped here, and the loop below adds back those that carry a
        // value.
        for (const std::string& change : changes) changed = changed || nameOf(change) == nameOf(*e);
        if (!changed) result.push_back(*e);
    }
    for (const std::string& change : changes)
        if (change.find('=') != std::string::npos) result.push_back(change);
    return result;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                           const std::string& errPath) {
    // vars points into these strings, so they must live until the spawn call has returned.
    const std::vector<std::string> environment = environmentWith(env);
    std::vector<char*> args, vars;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& v : environment) vars.push_back(const_cast<char*>(v.c_str()));
    args.push_back(nullptr);
    vars.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // Appending keeps what the file already holds, so several programs can write to one log in
        // turn.
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    }
    // After a failed spawn the content of pid_ is unspecified; -1 makes started() false and has
    // wait() and the destructor leave it alone.
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), vars.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    // Once the status has been collected the system may give the pid to another process, so it
    // must not be signalled any more.
    if (pid_ <= 0 || status_ >= 0) return;
    kill(pid_, SIGTERM);
    if (wait(std::chrono::seconds(5)) >= 0) return;
    kill(pid_, SIGKILL);
    // SIGKILL can't be caught, so this wait without a limit ends, and it leaves no zombie behind.
    waitpid(pid_, nullptr, 0);
}

int ChildProcess::wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0 && status_ < 0) {
        int raw = 0;
        // Polled before the time is checked, so even a limit of zero notices a program that has
        // ended. A program ended by SIGTERM (15) gives 143.
        if (waitpid(pid_, &raw, WNOHANG) == pid_) {
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        if (std::chrono::steady_clock::now() > end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

std::string installGame(const TempDir& dir) {
    std::string path = dir.file("Brindlemoor");
    // copy_file throws when the target exists, so each folder takes one installation.
    fs::copy_file(std::string(BRINDLEMOOR_BUILD_DIR) + "/game/Brindlemoor", path);
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A line counts once its newline is there; text after the last newline is not returned.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        if (text.compare(start, prefix.size(), prefix) == 0) lines.push_back(text.substr(start, end - start));
    return lines;
}

void packArchive(const std::string& sourceDir, const std::string& outDir) {
    CommandResult r = runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "pack", sourceDir, outDir});
    ASSERT_EQ(r.status, 0) << r.err;
}

MountedArchive::MountedArchive(const std::string& sourceDir) {
    packArchive(sourceDir, out_.path());
    // The pair must be packed before it is mounted.
    lum::vfsMountArchive(L"archive", platform::fromUtf8(out_.file("Brindlemoor.z")),
                         platform::fromUtf8(out_.file("Brindlemoor.o")));
    lum::vfsSetDefaultMount(L"archive");
    lum::vfsAddMount(lum::vfsCreateDiskMount(L"std"));
}

// This body runs before out_ is destroyed, so the archive is unmounted before its files are
// removed.
MountedArchive::~MountedArchive() {
    lum::vfsUnmount(L"std");
    lum::vfsUnmount(L"archive");
}

}  // namespace testing_support
