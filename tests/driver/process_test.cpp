// The real executable, started where it can't run: in a folder without the
// archive pair, and without any display. (Its window is a window test.)
#include <chrono>
#include <regex>

#include <gtest/gtest.h>

#include "test_support.h"

using namespace std::chrono_literals;
using testing_support::linesStartingWith;
using testing_support::TempDir;

namespace {

TEST(Executable, WithoutTheArchivePairItShowsOneIOExceptionAndFails) {
    TempDir dir;
    std::string game = testing_support::installGame(dir);
    testing_support::CommandResult r = testing_support::runCommand({game});
    EXPECT_NE(r.status, 0);
    std::vector<std::string> boxes = linesStartingWith(r.err, "Exception");
    ASSERT_EQ(boxes.size(), 1u) << r.err;
    EXPECT_TRUE(std::regex_match(boxes[0], std::regex("Exception: IOException : '.*splashscreens\\.xui' in tzvfs line 222")))
        << boxes[0];
}

// Not SDL's fallback to text art in the terminal, which would run for ever.
TEST(Executable, WithoutAnXDisplayOrAVideoDriverItSaysSoAndFails) {
    TempDir dir;
    std::string game = testing_support::installGame(dir);
    testing_support::ChildProcess child({game}, {"DISPLAY", "SDL_VIDEODRIVER", "HOME=" + dir.path()},
                                        dir.file("game.err"));
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.wait(10s), 1);
    std::vector<std::string> boxes = linesStartingWith(testing_support::readFile(dir.file("game.err")), "Exception");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("unable to initialize display driver: no X display"), std::string::npos) << boxes[0];
}

}  // namespace
