// The harbour scene played by scripted clicks in a real window of a private
// Xvfb: the window's own picture (read back with xwd) shows the burst over a
// found object and the ink stroke over its struck line, as the game drew them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "application/kaPlayerProfile.h"
#include "game_harness.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpySet.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "x_server.h"
#include "xwd_picture.h"

// Xlib keeps a few strings it duplicated while opening the display.
extern "C" const char* __lsan_default_suppressions() { return "leak:libX11.so\n"; }

namespace {

using namespace lum;
using testing_support::readFile;

using testing_support::near;
using testing_support::XwdPicture;

class HarbourWindow : public testing_support::WindowTest {
protected:
    XwdPicture shot(const std::string& window) {
        const testing_support::CommandResult result = server().run(
            {"xwd", "-id", window, "-silent", "-out", dir_.file("scene.xwd")});
        EXPECT_EQ(result.status, 0) << result.err;
        return XwdPicture(readFile(dir_.file("scene.xwd")));
    }
    testing_support::TempDir dir_;
};

TEST_P(HarbourWindow, AFoundObjectsBurstAndItsStruckLineReachTheWindow) {
    if (!testing_support::onPath("xwd")) GTEST_SKIP() << "xwd is not installed (scripts/setup.sh installs it)";
    testing_support::ScopedEnvironment x11({{"DISPLAY", server().display()}, {"SDL_VIDEODRIVER", "x11"}});
    kaPlayerProfile profile;
    profile.isfirsttimeeyespy = false;
    profile.isfirsttimehintsak = false;
    testing_support::GameHarness game;
    ASSERT_TRUE(game.started());
    const std::string window = server().waitForWindow("Brindlemoor");
    ASSERT_FALSE(window.empty());
    game.stopSplashSequence();
    kaApplication& app = game.app();
    app.loadResources();
    app.setCurrentProfile(&profile);
    app.setSceneName(L"harbour");
    ASSERT_TRUE(app.loadEyeSpyScene(L"harbour"));
    app.switchPage(3);
    app.fadeInScreen(8, 0.5f, false);
    kaEyeSpyArea* area = app.getEyeSpyArea();
    ASSERT_TRUE(game.runUntil([area] { return area->getMode() == kaEyeSpyArea::kModePlaying; }, 200, "the lines"));
    game.step(5);

    auto* anchor = dynamic_cast<kaEyeSpyImage*>(findNode(L"obj09", kKindEyeSpyImage, area));
    ASSERT_NE(anchor, nullptr);
    const Rect r = anchor->getRect(true);
    const Point c{r.x + r.w / 2, r.y + r.h / 2};
    const int tolerance = GetParam() == 16 ? 10 : 3;
    const XwdPicture before = shot(window);
    ASSERT_EQ(before.width(), 800);
    EXPECT_TRUE(near(before.rgb(c.x, c.y), game.pixel(c.x, c.y), tolerance));

    // Around the object, the burst and the object grown on top change the
    // picture, as they changed the game's screen.
    game.click(c.x, c.y);
    game.step(2);
    const XwdPicture burst = shot(window);
    int changed = 0, asDrawn = 0, points = 0;
    for (int y = c.y - 40; y <= c.y + 40; y += 4) {
        for (int x = c.x - 40; x <= c.x + 40; x += 4) {
            ++points;
            changed += !near(burst.rgb(x, y), before.rgb(x, y), tolerance);
            asDrawn += near(burst.rgb(x, y), game.pixel(x, y), tolerance);
        }
    }
    EXPECT_GE(changed, 10);
    EXPECT_EQ(asDrawn, points);

    kaEyeSpySet* set = anchor->getOwner();
    ASSERT_TRUE(game.runUntil([set] { return set->isCleared(); }, 200, "the line struck"));
    game.step(2);
    auto* strike = static_cast<xuiControl*>(
        findNode(L"scroll_line" + std::to_wstring(set->getSlot()), kKindGameImage, area));
    ASSERT_NE(strike, nullptr);
    const Rect line = strike->getRect(true);
    const XwdPicture struck = shot(window);
    int inked = 0;
    for (int y = line.y; y < line.y + line.h; ++y) {
        const uint32_t seen = struck.rgb(line.x + 130, y);
        EXPECT_TRUE(near(seen, game.pixel(line.x + 130, y), tolerance)) << y;
        inked += near(seen, 0x2B2230, tolerance);
    }
    EXPECT_GE(inked, 1);
    app.setCurrentProfile(nullptr);
}

BRINDLEMOOR_WINDOW_DEPTHS(HarbourWindow);

}  // namespace
