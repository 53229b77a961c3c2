/*
 * Starts an Xvfb for one test and runs X tools against it. The constructor launches the server and
 * learns its display number through a pipe; run() puts that display into the environment of a
 * tool, and waitForWindow() and closeWindow() both go through run(). SetUp() looks for the tools
 * first, so a machine without them skips the test instead of failing it.
 */
#include "x_server.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testing_support {

std::string missingWindowTool() {
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "xprop"})
        if (!onPath(tool)) return tool;
    return std::string();
}

PrivateXServer::PrivateXServer(int depth) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string screen = "1024x768x" + std::to_string(depth);
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-screen", "0", screen,
                                 "-nolisten", "tcp"},
        std::vector<std::string>{}, logDir_.file("xvfb.log"));
    // The server holds its own copy of the write end. If this one stayed open, a server that died
    // early would never give end of file, and the loop below would wait out its ten seconds.
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // A server that writes "5" and a newline gives ":5". Nothing read leaves display_ empty, which
    // SetUp() reports together with the log.
    if (!number.empty()) display_ = ":" + number;
}

CommandResult PrivateXServer::run(std::vector<std::string> argv) const {
    argv.insert(argv.begin(), {"env", "DISPLAY=" + display_});
    return runCommand(argv);
}

std::string PrivateXServer::waitForWindow(const std::string& title) const {
    // 200 tries with 100 ms between them wait at least 20 seconds before giving up.
    for (int attempt = 0; attempt < 200; ++attempt) {
        // The anchors keep a longer title that merely contains this one from matching.
        CommandResult found = run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
        if (found.status == 0 && !found.out.empty()) return found.out.substr(0, found.out.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::string();
}

bool PrivateXServer::closeWindow(const std::string& id) const { return run({BRINDLEMOOR_XCLOSE_TOOL, id}).status == 0; }

void WindowTest::SetUp() {
    if (std::string missing = missingWindowTool(); !missing.empty())
        GTEST_SKIP() << missing << " is not installed (scripts/setup.sh installs it)";
    server_ = std::make_unique<PrivateXServer>(GetParam());
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start: " << server_->log();
}

std::string depthName(const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); }

}  // namespace testing_support
