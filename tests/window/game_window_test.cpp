// The real executable under a private X server: its window is looked at,
// then closed the way a window manager closes it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <thread>

#include "x_server.h"

using namespace std::chrono_literals;
using testing_support::linesStartingWith;
using testing_support::readFile;
using testing_support::TempDir;

namespace {

class GameWindow : public testing_support::WindowTest {
protected:
    // Starts the game from a folder of its own holding the archive pair that
    // fill() puts there, and waits for its window; the id is empty when the
    // window never came.
    std::string start(const std::function<void(const TempDir&)>& fill) {
        fill(dir_);
        game_ = std::make_unique<testing_support::ChildProcess>(
            std::vector<std::string>{testing_support::installGame(dir_)},
            std::vector<std::string>{"DISPLAY=" + server().display(), "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                                     "HOME=" + dir_.path(), "ASAN_OPTIONS=detect_leaks=0"},  // Xlib's own leaks
            dir_.file("game.err"));
        if (!game_->started()) return std::string();
        // The window, once it is mapped and sized: SDL maps a small window
        // first and gives it the mode's size a moment later.
        testing_support::CommandResult info;
        for (int i = 0; i < 200; ++i) {
            info = server().run({"xwininfo", "-name", "Brindlemoor"});
            if (info.status == 0 && info.out.find("Width: 800\n") != std::string::npos) break;
            std::this_thread::sleep_for(50ms);
        }
        info_ = info.out;
        std::smatch id;
        if (info.status != 0 || !std::regex_search(info_, id, std::regex("Window id: (0x[0-9a-f]+) \"Brindlemoor\"")))
            return std::string();
        return id[1].str();
    }
    // The window is closed; the game ends well.
    void closeAndExpectAQuietEnd(const std::string& window) {
        ASSERT_TRUE(server().closeWindow(window));
        EXPECT_EQ(game_->wait(10s), 0) << errors();
        EXPECT_TRUE(linesStartingWith(errors(), "Exception").empty()) << errors();
    }
    std::string errors() const { return readFile(dir_.file("game.err")); }

    TempDir dir_;
    std::unique_ptr<testing_support::ChildProcess> game_;
    std::string info_;  // xwininfo's account of the window
};

// An archive pair holding only the first document start-up reads.
void firstDocumentOnly(const TempDir& dir) {
    TempDir content;
    testing_support::writeFile(content.file("splashscreens.xui"), "<xui/>\n");
    testing_support::packArchive(content.path(), dir.path());
}

// At depth 16 SDL shows the 32-bit mode through a substitute surface, which
// it frees on the mode change at start-up.
TEST_P(GameWindow, OpensItsWindowUnderXAndClosesOnTheCloseRequest) {
    const std::string window = start(firstDocumentOnly);
    ASSERT_FALSE(window.empty()) << info_ << errors();
    EXPECT_NE(info_.find("Width: 800\n"), std::string::npos) << info_;
    EXPECT_NE(info_.find("Height: 600\n"), std::string::npos) << info_;
    closeAndExpectAQuietEnd(window);
}

TEST_P(GameWindow, TheWindowShowsTheIconOfTheSampleContent) {
    const std::string window = start([](const TempDir& dir) {
        for (const char* name : {"Brindlemoor.o", "Brindlemoor.z"})
            std::filesystem::copy_file(std::string(BRINDLEMOOR_BUILD_DIR) + "/game/" + name, dir.file(name));
    });
    ASSERT_FALSE(window.empty()) << info_ << errors();
    testing_support::CommandResult hints = server().run({"xprop", "-id", window, "WM_HINTS"});
    ASSERT_EQ(hints.status, 0) << hints.err;
    EXPECT_NE(hints.out.find("bitmap id # to use for icon:"), std::string::npos) << hints.out;
    EXPECT_NE(hints.out.find("bitmap id # of mask for icon:"), std::string::npos) << hints.out;
    closeAndExpectAQuietEnd(window);
}

BRINDLEMOOR_WINDOW_DEPTHS(GameWindow);

}  // namespace
