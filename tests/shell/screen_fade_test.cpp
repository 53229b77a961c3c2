// The screen fades of the real application, through its real frame at 40 ms:
// the veil and the cross-fade read back in pixels mid-fade, how many frames
// each fade takes, the transition delay, the page screens' cross-fade, and
// a fade or dialog effect started while another runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "application/kaApplication.h"
#include "controls/xuiFrame.h"
#include "controls/xuiImage.h"
#include "game_harness.h"
#include "stand_in.h"
#include "scenes/kaEyeSpyArea.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaMainMenu.h"

namespace lum::shell_test {
namespace {

using testing_support::GameHarness;

int channel(uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

// Each channel of actual within tolerance of expected (per channel).
::testing::AssertionResult near(uint32_t actual, const int expected[3], int tolerance) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(channel(actual, 16 - 8 * i) - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "pixel " << actual << std::dec << ", expected "
                                                 << expected[0] << "," << expected[1] << "," << expected[2];
    }
    return ::testing::AssertionSuccess();
}

// --- On the sample's splash screens ---

TEST(ScreenFadePixels, TheVeilDarkensTheLiveNodeByWhatIsLeftOfTheFade) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    kaApplication& app = game.app();
    auto* distributor = static_cast<xuiImage*>(app.getScreenFade().node);
    ASSERT_NE(distributor, nullptr);
    ASSERT_EQ(distributor->getName(), L"distributor");
    // An opaque point of the picture (the candle) and a point beside the picture.
    const Rect r = distributor->getRect(true);
    const Point candle{r.x + 80, r.y + 110};
    ASSERT_EQ(distributor->getTexture()->getPixelAlpha(80, 110), 255);
    game.step(17);
    const float p = std::min(1.0f, app.getScreenFade().elapsed * 0.8f);
    ASSERT_GT(p, 0.4f);
    ASSERT_LT(p, 0.6f);
    const uint32_t midway = game.pixel(candle.x, candle.y);
    EXPECT_EQ(game.pixel(r.x - 20, r.y), 0u);
    ASSERT_TRUE(game.runUntil([&] { return app.getScreenFade().mode == 2; }, 20, "the distributor fully shown"));
    const uint32_t full = game.pixel(candle.x, candle.y);
    const int veil = static_cast<int>((1.0f - p) * 255.0f);
    const int expected[3] = {channel(full, 16) * (255 - veil) / 255, channel(full, 8) * (255 - veil) / 255,
                             channel(full, 0) * (255 - veil) / 255};
    EXPECT_TRUE(near(midway, expected, 3));
    EXPECT_GT(channel(full, 16), 150);  // a bright point: the veil shows
}

TEST(ScreenFadePixels, TheCrossFadeBlendsTheTitlesPictureOverTheLastFrameEveryFrame) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    kaApplication& app = game.app();
    ASSERT_TRUE(game.runUntil([&] { return app.getCurrentScreen() == 5; }, 300, "the title"));
    // The point of the title's picture that differs most from the screen it fades over.
    DriverSurface* picture = app.getScreenFade().picture->getSurface();
    Point most{0, 0};
    int difference = -1;
    for (int y = 60; y < 240; y += 4) {
        for (int x = 120; x < 680; x += 4) {
            const uint32_t a = game.pixel(x, y), b = GameHarness::pixelOf(picture, x, y);
            int d = 0;
            for (int shift : {16, 8, 0}) d += std::abs(channel(a, shift) - channel(b, shift));
            if (d > difference) {
                difference = d;
                most = Point{x, y};
            }
        }
    }
    ASSERT_GT(difference, 150);
    const uint32_t target = GameHarness::pixelOf(picture, most.x, most.y);
    uint32_t previous = game.pixel(most.x, most.y);
    int frames = 0;
    while (app.getCurrentScreen() == 5 && app.getScreenFade().mode == 1 && frames < 60) {
        game.step();
        ++frames;
        const int alpha = picture->alpha;
        int expected[3];
        for (int i = 0; i < 3; ++i) {
            const int from = channel(previous, 16 - 8 * i), to = channel(target, 16 - 8 * i);
            expected[i] = from + (to - from) * alpha / 255;
        }
        const uint32_t now = game.pixel(most.x, most.y);
        ASSERT_TRUE(near(now, expected, 2)) << "frame " << frames << " alpha " << alpha;
        previous = now;
    }
    EXPECT_EQ(frames, 44);
    EXPECT_EQ(previous, target);
}

// --- On a main document of screen nodes built in code ---

constexpr int kSilhouetteKind = 121;  // screen 13: nothing follows its fades
constexpr int kWordJumbleKind = 124;  // screen 16, page 11
constexpr uint32_t kSilhouetteRgb = 0x2050A0;
constexpr uint32_t kJumbleRgb = 0xA08020;

class ScreenFades : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        auto document = std::make_unique<xuiDocument>();
        silhouette = addScreen(*document, std::make_unique<StandIn>(kSilhouetteKind), kSilhouetteRgb);
        jumble = addScreen(*document, std::make_unique<StandIn>(kWordJumbleKind), kJumbleRgb);
        menu = addScreen(*document, std::make_unique<kaMainMenu>(), 0x406040);
        area = addScreen(*document, std::make_unique<kaEyeSpyArea>(), 0x604040);
        for (xuiContainer* page : {jumble, menu, area}) page->setFlags(kNodeTraverse);
        // A dialog whose overlay is a panel in the middle.
        auto overlay = std::make_unique<xuiContainer>();
        overlay->setRect(300, 250, 200, 100, true);
        overlay->setFlags(kNodeTraverse);
        panel = document->addChild(std::move(overlay));
        dialog = document->addChild(std::make_unique<kaLeaveDialog>());
        dialog->setOverlay(panel);
        app().setMainDocument(std::move(document));
        game.step();  // the first frame takes no time
    }

    template <class T>
    T* addScreen(xuiDocument& document, std::unique_ptr<T> node, uint32_t rgb) {
        node->setRect(0, 0, 800, 600, true);
        auto frame = std::make_unique<xuiFrame>();
        frame->setRect(0, 0, 800, 600, true);
        frame->setColour(FrameColour{static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF),
                                     static_cast<int>(rgb & 0xFF), 255});
        node->addChild(std::move(frame));
        return document.addChild(std::move(node));
    }
    kaApplication& app() { return game.app(); }
    // Frames until no screen fade runs; -1 past the limit.
    int framesToEnd(int limit = 200) {
        for (int frames = 1; frames <= limit; ++frames) {
            game.step();
            if (!app().isScreenFadeRunning()) return frames;
        }
        return -1;
    }
    void expectHome(xuiNode* node, int flags) {
        EXPECT_EQ(node->getParent(), app().getMainDocument());
        EXPECT_EQ(node->getFlags(), flags);
    }
    // Every node back at its place once nothing runs.
    void expectOrder() {
        ASSERT_FALSE(app().hasEffect());
        const xuiNode* order[] = {silhouette, jumble, menu, area, panel, dialog};
        ASSERT_EQ(app().getMainDocument()->getChildCount(), 6);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(app().getMainDocument()->getChild(i), order[i]) << i;
    }

    GameHarness game;
    xuiContainer* silhouette = nullptr;
    xuiContainer* jumble = nullptr;
    xuiContainer* menu = nullptr;
    xuiContainer* area = nullptr;
    xuiContainer* panel = nullptr;
    kaLeaveDialog* dialog = nullptr;
};

// The end test allows 0.002 of progress: float time steps of 0.04 s never
// make a fade miss its frame or end one early.
TEST_F(ScreenFades, EachFadeEndsOnTheFrameItsDurationGives) {
    struct Case {
        float seconds;
        bool picture;
        bool fadeIn;
        int frames;
    };
    const Case cases[] = {
        {1.25f, false, true, 32}, {1.25f, false, false, 32}, {0.2f, false, true, 5}, {0.5f, false, false, 13},
        {1.0f, true, true, 25},   {1.75f, true, true, 44},   {0.25f, true, true, 7}, {0.0f, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s " << (c.picture ? "cross-fade" : "veil")
                                        << (c.fadeIn ? " in" : " out"));
        if (c.fadeIn) {
            app().fadeInScreen(13, c.seconds, c.picture);
        } else {
            app().fadeOutScreen(13, c.seconds);
        }
        ASSERT_TRUE(app().isInputBlocked());
        EXPECT_EQ(silhouette->getParent(), app().getScreenFade().document.get());
        EXPECT_EQ(framesToEnd(), c.frames);
        EXPECT_FALSE(app().isInputBlocked());
        expectOrder();
        EXPECT_EQ(silhouette->getFlags(), kNodeAllFlags);
        EXPECT_EQ(app().getCurrentScreen(), 13);
    }
}

TEST_F(ScreenFades, AVeilWaitsOutTheTransitionDelayDrawingNothingThenTakesItsFullTime) {
    app().fadeInScreen(13, 1.0f, false);
    ASSERT_EQ(framesToEnd(), 25);
    ASSERT_EQ(game.pixel(10, 10), kSilhouetteRgb);
    app().setTransitionDelay(0.5f);
    app().fadeOutScreen(13, 1.0f);
    // 0.5 s: 13 frames, the last taking the delay below 0.
    for (int frame = 1; frame <= 13; ++frame) {
        game.step();
        ASSERT_EQ(app().getScreenFade().elapsed, 0.0f) << frame;
        ASSERT_EQ(game.pixel(10, 10), kSilhouetteRgb) << frame;
    }
    EXPECT_TRUE(app().isInputBlocked());
    game.step();
    EXPECT_EQ(app().getTransitionDelay(), 0.0f);
    EXPECT_NE(game.pixel(10, 10), kSilhouetteRgb);
    EXPECT_EQ(framesToEnd(), 24);  // 25 frames of fading in all
    EXPECT_EQ(game.pixel(10, 10), 0u);
    // A cross-fade does not wait.
    app().setTransitionDelay(0.5f);
    app().fadeInScreen(13, 1.0f, true);
    EXPECT_EQ(framesToEnd(), 25);
    EXPECT_EQ(app().getTransitionDelay(), 0.5f);
}

TEST_F(ScreenFades, APageScreenSwitchesItsPageThenCrossFadesForOneSecond) {
    app().fadeInScreen(13, 1.0f, true);
    ASSERT_EQ(framesToEnd(), 25);
    app().changeScreen(16);
    EXPECT_EQ(app().getPage(), 11);
    EXPECT_EQ(app().getPreviousScreen(), 13);
    EXPECT_EQ(app().getCurrentScreen(), 16);
    EXPECT_EQ(app().getScreenFade().node, jumble);
    EXPECT_EQ(app().getScreenFade().speed, 1.0f);
    EXPECT_EQ(framesToEnd(), 25);  // within 0.002 of its end on its 25th frame
    EXPECT_EQ(game.pixel(10, 10), kJumbleRgb);
    EXPECT_TRUE(jumble->hasFlags(kNodeRender));  // the page switch showed it
}

TEST_F(ScreenFades, TheMainMenuCrossFadesInFromASceneAndFadesInFromBlackFromElsewhere) {
    app().fadeInScreen(13, 0.2f, false);
    ASSERT_EQ(framesToEnd(), 5);
    app().changeScreen(6);
    EXPECT_EQ(app().getScreenFade().speed, 5.0f);
    EXPECT_FALSE(app().isCrossFadeRunning());
    EXPECT_EQ(framesToEnd(), 5);
    EXPECT_EQ(app().getPage(), 1);  // after the fade

    app().fadeInScreen(8, 0.5f, false);
    ASSERT_EQ(framesToEnd(), 13);
    app().changeScreen(6);
    EXPECT_EQ(app().getScreenFade().speed, 1.0f);
    EXPECT_TRUE(app().isCrossFadeRunning());
    EXPECT_EQ(framesToEnd(), 25);
}

// A fade or dialog effect that is cut short ends as its last frame would:
// the node it held goes home, its follow-up runs, and the new one holds only
// its own node.
TEST_F(ScreenFades, AFadeStartedDuringAnotherEffectFinishesThatOneFirst) {
    app().fadeInScreen(6, 1.25f, false);
    game.step(10);
    ASSERT_EQ(menu->getParent(), app().getScreenFade().document.get());
    app().fadeInScreen(13, 1.0f, true);
    expectHome(menu, kNodeAllFlags);  // shown by its page switch
    EXPECT_EQ(app().getPage(), 1);    // the main menu's follow-up ran
    EXPECT_EQ(app().getPreviousScreen(), 6);
    EXPECT_EQ(app().getScreenFade().node, silhouette);
    ASSERT_EQ(app().getScreenFade().document->getChildCount(), 1);
    EXPECT_EQ(framesToEnd(), 25);
    EXPECT_EQ(game.pixel(10, 10), kSilhouetteRgb);

    // A dialog's effect, cut short by a screen fade.
    app().showDialog(dialog, 2, 0.5f);
    game.step(3);
    ASSERT_EQ(panel->getParent(), app().getDialogEffect().document.get());
    app().fadeOutScreen(13, 0.5f);
    expectHome(panel, kNodeAllFlags);
    EXPECT_EQ(app().getDialogEffectState(), 2);
    EXPECT_EQ(app().getScreenFade().node, silhouette);
    EXPECT_EQ(framesToEnd(), 13);

    // And a screen fade cut short by a dialog's effect.
    app().fadeInScreen(13, 1.0f, false);
    game.step(5);
    app().hideDialog(dialog, 0.5f);
    expectHome(silhouette, kNodeAllFlags);
    EXPECT_FALSE(app().isScreenFadeRunning());
    EXPECT_EQ(app().getDialogEffect().node, panel);
    game.step(13);
    expectOrder();
}

}  // namespace
}  // namespace lum::shell_test
