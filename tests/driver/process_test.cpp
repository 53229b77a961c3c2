// The real executable: started in a folder without the archive pair, and
// under a private X server, where its window is looked at and closed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "test_support.h"

extern char** environ;

using namespace std::chrono_literals;
using testing_support::TempDir;

namespace {

const std::string kGame = std::string(BRINDLEMOOR_BUILD_DIR) + "/game/Brindlemoor";
const std::string kCloseTool = std::string(BRINDLEMOOR_BUILD_DIR) + "/tools/brindlemoor-xclose";

// A copy of the executable in a folder of its own (the game reads the folder
// of its real path, so a link would not do).
std::string installGame(const TempDir& dir) {
    std::string path = dir.file("Brindlemoor");
    std::filesystem::copy_file(kGame, path);
    chmod(path.c_str(), 0755);
    return path;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        if (text.compare(start, prefix.size(), prefix) == 0) lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(Executable, WithoutTheArchivePairItShowsOneIOExceptionAndFails) {
    TempDir dir;
    std::string game = installGame(dir);
    testing_support::CommandResult r = testing_support::runCommand({game});
    EXPECT_NE(r.status, 0);
    std::vector<std::string> boxes = linesStartingWith(r.err, "Exception");
    ASSERT_EQ(boxes.size(), 1u) << r.err;
    EXPECT_EQ(boxes[0],
              "Exception: IOException : 'archive index Brindlemoor.o: No such file or directory' in tzvfs line 222");
}

// A child process with its own environment and stderr in a file.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& errPath) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> args, vars;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
        vars.push_back(nullptr);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), vars.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    // The exit status, or -1 when it didn't exit normally in time.
    int waitExit(std::chrono::milliseconds limit) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
};

bool onPath(const std::string& program) {
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// A private X server on a display number away from the ones other servers
// start from; -displayfd tells when it is ready. -noreset: by default the
// server resets whenever its last client leaves, and a client connecting
// during the reset (the game while xwininfo polls) is refused.
class XServer {
public:
    explicit XServer(const TempDir& dir) {
        for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt) {
            int number = 400 + static_cast<int>((getpid() * 7 + attempt * 131) % 4000);
            start(dir, number);
        }
    }
    ~XServer() { stop(); }
    const std::string& display() const { return display_; }

private:
    void start(const TempDir& dir, int number) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, dir.file("xvfb.log").c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        std::string name = ":" + std::to_string(number), fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                              "-nolisten", "tcp", "-noreset", nullptr};
        bool spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (!spawned) pid_ = -1;
        std::string ready;
        pollfd p = {fds[0], POLLIN, 0};
        char c;
        while (spawned && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') ready += c;
        close(fds[0]);
        if (ready == std::to_string(number))
            display_ = name;
        else
            stop();  // the display was taken: the server gave up
    }
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string display_;
};

TEST(Executable, OpensItsWindowUnderXAndClosesOnTheCloseRequest) {
    if (!onPath("Xvfb") || !onPath("xwininfo")) GTEST_SKIP() << "Xvfb and xwininfo are needed (packages xvfb, x11-utils)";
    TempDir dir;
    XServer server(dir);
    ASSERT_FALSE(server.display().empty()) << testing_support::readFile(dir.file("xvfb.log"));

    // The game folder: the executable and an archive pair holding the first
    // document start-up reads.
    TempDir content;
    testing_support::writeFile(content.file("splashscreens.xui"), "<xui/>\n");
    testing_support::packArchive(content.path(), dir.path());
    std::string game = installGame(dir);
    std::vector<std::string> env = {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy",
                                    "HOME=" + dir.path(), "ASAN_OPTIONS=detect_leaks=0"};  // Xlib's own leaks
    Child child({game}, env, dir.file("game.err"));
    ASSERT_TRUE(child.started());

    // The window, once it is mapped.
    testing_support::CommandResult info;
    for (int i = 0; i < 200; ++i) {
        info = testing_support::runCommand({"xwininfo", "-display", server.display(), "-name", "Brindlemoor"});
        if (info.status == 0) break;
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(info.status, 0) << info.err << testing_support::readFile(dir.file("game.err"));
    std::smatch id;
    ASSERT_TRUE(std::regex_search(info.out, id, std::regex("Window id: (0x[0-9a-f]+) \"Brindlemoor\"")));
    EXPECT_NE(info.out.find("Width: 800\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Height: 600\n"), std::string::npos) << info.out;

    testing_support::CommandResult close =
        testing_support::runCommand({kCloseTool, "-display", server.display(), id[1].str()});
    ASSERT_EQ(close.status, 0) << close.err;
    EXPECT_EQ(child.waitExit(10s), 0) << testing_support::readFile(dir.file("game.err"));
    EXPECT_TRUE(linesStartingWith(testing_support::readFile(dir.file("game.err")), "Exception").empty());
}

}  // namespace
