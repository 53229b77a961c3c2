// The real executable under a private X server: its window is looked at,
// then closed the way a window manager closes it.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <thread>
#include <vector>

#include "game_harness.h"
#include "x_server.h"
#include "xwd_picture.h"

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

// Its text fields copy and paste through the display's clipboard, which it
// serves from a window of its own.
TEST_P(GameWindow, JoinsTheDisplaysClipboardUnderX) {
    const std::string window = start(firstDocumentOnly);
    ASSERT_FALSE(window.empty()) << info_ << errors();
    testing_support::CommandResult tree = server().run({"xwininfo", "-root", "-tree"});
    ASSERT_EQ(tree.status, 0) << tree.err;
    EXPECT_NE(tree.out.find("\"Brindlemoor clipboard\""), std::string::npos) << tree.out;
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

using testing_support::near;
using testing_support::XwdPicture;

struct Spot {
    int x, y;
    uint32_t rgb;
};

// The main menu as the game draws it on SDL's dummy video after the splash
// sequence: the points of a grid that stay the same over two more seconds
// (the fogs drift), with their colours.
std::vector<Spot> mainMenuSpots() {
    testing_support::GameHarness game;
    std::vector<Spot> spots;
    if (!game.runUntil([&] { return game.app().getPage() == 1 && !game.app().hasEffect(); }, 1000, "the main menu"))
        return spots;
    for (int y = 10; y < 600; y += 20)
        for (int x = 10; x < 800; x += 20) spots.push_back(Spot{x, y, game.pixel(x, y)});
    game.step(50);
    std::vector<Spot> steady;
    for (const Spot& s : spots)
        if (game.pixel(s.x, s.y) == s.rgb) steady.push_back(s);
    return steady;
}

TEST_P(GameWindow, TheSplashSequenceEndsOnTheMainMenu) {
    if (!testing_support::onPath("xwd")) GTEST_SKIP() << "xwd is not installed (scripts/setup.sh installs it)";
    const std::vector<Spot> spots = mainMenuSpots();
    ASSERT_GT(spots.size(), 400u);  // most of the menu stands still
    const std::string window = start([](const TempDir& dir) {
        for (const char* name : {"Brindlemoor.o", "Brindlemoor.z"})
            std::filesystem::copy_file(std::string(BRINDLEMOOR_BUILD_DIR) + "/game/" + name, dir.file(name));
    });
    ASSERT_FALSE(window.empty()) << info_ << errors();
    // The sequence takes about 17 s at 25 frames a second.
    const int tolerance = GetParam() == 16 ? 10 : 3;
    size_t matching = 0, first = 0;
    for (int attempt = 0; attempt < 60 && matching < spots.size() * 9 / 10; ++attempt) {
        std::this_thread::sleep_for(1s);
        testing_support::CommandResult shot = server().run(
            {"xwd", "-id", window, "-silent", "-out", dir_.file("menu.xwd")});
        ASSERT_EQ(shot.status, 0) << shot.err;
        const XwdPicture picture(readFile(dir_.file("menu.xwd")));
        ASSERT_EQ(picture.width(), 800);
        ASSERT_EQ(picture.height(), 600);
        matching = 0;
        for (const Spot& s : spots) matching += near(picture.rgb(s.x, s.y), s.rgb, tolerance);
        if (attempt == 0) first = matching;
    }
    // A second in, the distributor's splash is no main menu.
    EXPECT_LT(first, spots.size() / 2);
    EXPECT_GE(matching, spots.size() * 9 / 10) << matching << " of " << spots.size() << " points as the main menu's";
    closeAndExpectAQuietEnd(window);
}

BRINDLEMOOR_WINDOW_DEPTHS(GameWindow);

}  // namespace
