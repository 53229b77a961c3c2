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

// Xlib keeps a few strings it duplicated while opening the display.
extern "C" const char* __lsan_default_suppressions() { return "leak:libX11.so\n"; }

namespace {

using namespace lum;
using testing_support::readFile;

// A window's picture as xwd writes it (a TrueColor visual), as 0xRRGGBB.
class WindowPicture {
public:
    explicit WindowPicture(std::string bytes) : bytes_(std::move(bytes)) {
        if (bytes_.size() < 100 || field(1) != 7 || field(12) == 0) return;
        width_ = static_cast<int>(field(4));
        height_ = static_cast<int>(field(5));
        msbFirst_ = field(7) == 1;
        bitsPerPixel_ = static_cast<int>(field(11));
        bytesPerLine_ = static_cast<int>(field(12));
        for (int i = 0; i < 3; ++i) masks_[i] = field(14 + i);
        pixels_ = field(0) + field(19) * 12;
        if (bytes_.size() < pixels_ + static_cast<size_t>(bytesPerLine_) * height_) width_ = height_ = 0;
    }
    int width() const { return width_; }
    uint32_t rgb(int x, int y) const {
        const int bytes = bitsPerPixel_ / 8;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + pixels_ + y * bytesPerLine_ + x * bytes;
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= uint32_t(p[msbFirst_ ? i : bytes - 1 - i]) << (8 * (bytes - 1 - i));
        uint32_t out = 0;
        for (uint32_t mask : masks_) {
            int shift = 0;
            while (mask != 0 && !(mask >> shift & 1)) ++shift;
            const uint32_t top = mask >> shift;
            out = out << 8 | ((value & mask) >> shift) * 255 / (top == 0 ? 1 : top);
        }
        return out;
    }

private:
    uint32_t field(int i) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + 4 * i;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }

    std::string bytes_;
    int width_ = 0;
    int height_ = 0;
    bool msbFirst_ = false;
    int bitsPerPixel_ = 0;
    int bytesPerLine_ = 0;
    uint32_t masks_[3] = {};
    size_t pixels_ = 0;
};

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance) return false;
    return true;
}

class HarbourWindow : public testing_support::WindowTest {
protected:
    WindowPicture shot(const std::string& window) {
        const testing_support::CommandResult result = server().run(
            {"xwd", "-id", window, "-silent", "-out", dir_.file("scene.xwd")});
        EXPECT_EQ(result.status, 0) << result.err;
        return WindowPicture(readFile(dir_.file("scene.xwd")));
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
    const WindowPicture before = shot(window);
    ASSERT_EQ(before.width(), 800);
    EXPECT_TRUE(near(before.rgb(c.x, c.y), game.pixel(c.x, c.y), tolerance));

    // Around the object, the burst and the object grown on top change the
    // picture, as they changed the game's screen.
    game.click(c.x, c.y);
    game.step(2);
    const WindowPicture burst = shot(window);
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
    const WindowPicture struck = shot(window);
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
