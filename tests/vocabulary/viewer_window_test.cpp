// The viewer in a real window on a virtual X server: scripted clicks on the
// stage's check box and button change what the window shows.
#include <fcntl.h>
#include <poll.h>

#include <cstdlib>

#include "viewer_support.h"

using namespace viewer_test;
using testing_support::CommandResult;
using testing_support::runCommand;

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    while (at <= dirs.size()) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// An X server of its own: Xvfb picks a free display and tells it through a pipe.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp"},
            std::vector<std::string>{});
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    const std::string& name() const { return name_; }  // empty when the server didn't start

    // A program run against this display.
    CommandResult run(std::vector<std::string> argv) const {
        argv.insert(argv.begin(), {"env", "DISPLAY=" + name_});
        return runCommand(argv);
    }

private:
    std::unique_ptr<Child> server_;
    std::string name_;
};

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The id of the viewer's window, once it is mapped; empty after the limit.
std::string waitForWindow(const VirtualDisplay& display) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        CommandResult found = display.run({"xdotool", "search", "--onlyvisible", "--name", "^Brindlemoor$"});
        if (found.status == 0 && !found.out.empty()) return found.out.substr(0, found.out.find('\n'));
        pause(100);
    }
    return std::string();
}

TEST(ViewerWindow, ClicksOnTheCheckBoxAndTheButtonChangeWhatIsDrawn) {
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    }
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    StageArchive archive;
    const std::string bmp = archive.file("window.bmp");
    Child viewer({BRINDLEMOOR_VIEW_TOOL, "--bmp", bmp, archive.dir(), "stage.xui"},
                 {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(viewer.started());
    const std::string window = waitForWindow(display);
    ASSERT_FALSE(window.empty()) << "the viewer's window never appeared";

    // The pointer comes over the check box and clicks it, then over the
    // button, clicks, and stays there.
    auto at = [&](int x, int y) {
        EXPECT_EQ(display.run({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y)}).status, 0);
        pause(200);
    };
    auto click = [&] {
        EXPECT_EQ(display.run({"xdotool", "click", "1"}).status, 0);
        pause(200);
    };
    at(kBoxX + 20, kBoxY + 20);
    click();
    at(kButtonX + 60, kButtonY + 20);
    click();
    at(kButtonX + 61, kButtonY + 21);
    pause(500);

    // Closing the window ends the viewer, which leaves the last picture.
    EXPECT_EQ(display.run({BRINDLEMOOR_XCLOSE_TOOL, window}).status, 0);
    ASSERT_EQ(viewer.wait(std::chrono::seconds(20)), 0);
    Screenshot shot(bmp);
    ASSERT_TRUE(shot.loaded());
    EXPECT_TRUE(looksLike(shot.rgb(kBoxX + 5, kBoxY + 5), kBoxOn));        // checked, pointer gone
    EXPECT_TRUE(looksLike(shot.rgb(kButtonX + 5, kButtonY + 5), kButtonHover));  // released, pointer over it
    EXPECT_TRUE(looksLike(shot.rgb(60, 50), kBackdrop));
}

}  // namespace
