// The real application started on the built sample archive with the game
// harness: start-up, the frame's time, what a quiet frame draws and presents,
// the cursor chosen by pixel-exact picking through the real frame, input
// blocked by an effect, and the display-mode switch with its rules.
#include <gtest/gtest.h>

#include <vector>

#include <chrono>
#include <memory>
#include <thread>

#include "application/kaApplication.h"
#include "controls/xuiButton.h"
#include "controls/xuiCheckbox.h"
#include "controls/xuiCursor.h"
#include "controls/xuiImage.h"
#include "game_harness.h"
#include "render/xuiTexture.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaFloatingPoints.h"

namespace {

using namespace lum;
using testing_support::GameHarness;

constexpr uint32_t kMarker = 0xFF00FF;

// The engine gallery stands in for the main document, with a "minimize"
// image (the compass picture: opaque middle, transparent corners) at
// (600, 20) and a floating text at (20, 20).
class AppFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        std::unique_ptr<xuiDocument> document = game.loadDocument(L"gallery.xui");
        ASSERT_TRUE(document);
        compass = static_cast<xuiTexture*>(findNode(L"t_compass", kNodeTexture, document.get()));
        ASSERT_NE(compass, nullptr);
        auto image = std::make_unique<xuiImage>();
        image->setName(L"minimize");
        image->setTexture(compass);
        image->setRect(600, 20, compass->getWidth(), compass->getHeight(), true);
        image->setFlags(kNodeTraverse | kNodeUpdate);
        minimize = document->addChild(std::move(image));
        auto text = std::make_unique<kaFloatingPoints>();
        text->setRect(20, 20, compass->getWidth(), compass->getHeight(), true);
        floatingText = document->addChild(std::move(text));
        app().setMainDocument(std::move(document));
        ASSERT_NE(app().getCursor(), nullptr);
        ASSERT_EQ(app().getMinimizeImage(), minimize);
        // The picture's corner is see-through, its middle not.
        ASSERT_EQ(compass->getPixelAlpha(1, 1), 0);
        ASSERT_NE(compass->getPixelAlpha(compass->getWidth() / 2, compass->getHeight() / 2), 0);
    }

    kaApplication& app() { return game.app(); }
    const std::wstring& shape() { return app().getCursor()->getShapeName(); }
    Point minimizeCentre() const {
        const Rect r = minimize->getRect(true);
        return Point{r.x + r.w / 2, r.y + r.h / 2};
    }
    // Moves the pointer and runs the frame that shapes the cursor.
    void hover(Point p) {
        game.move(p.x, p.y);
        game.step();
    }
    void fillScreen(uint32_t rgb) {
        DriverSurface* s = app().screen->surface;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                row[x] = (rgb >> 16 & 0xFF) << s->rShift | (rgb >> 8 & 0xFF) << s->gShift | (rgb & 0xFF) << s->bShift;
        }
    }

    GameHarness game;
    xuiTexture* compass = nullptr;
    xuiImage* minimize = nullptr;
    xuiControl* floatingText = nullptr;
};

TEST_F(AppFrame, StartUpLoadsTheSplashScreensAndAsksForTheFirst) {
    ASSERT_NE(app().getSplashDocument(), nullptr);
    EXPECT_EQ(app().getRequestedScreen(), 1);  // the distributor's splash has a picture
    EXPECT_EQ(app().getNextSaveNumber(), 0);   // a fresh data folder: the first profile is save0.mse
    for (const auto* picture : {app().getScreenFade().picture.get(), app().getDialogEffect().picture.get(),
                                app().getDialogEffect().background.get()}) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getWidth(), 800);
        EXPECT_EQ(picture->getHeight(), 600);
        EXPECT_EQ(picture->getSurface()->alpha, 255);
    }
    EXPECT_EQ(app().getDialogEffect().speed, 2.0f);  // 500 ms
    EXPECT_EQ(app().getDialogEffect().mode, 2);
    // The title animation waits, standing still, on the root document.
    auto* titleAnimation = findNode(L"titleanim", kNodeImage, &app().getRootDocument());
    ASSERT_NE(titleAnimation, nullptr);
    EXPECT_EQ(titleAnimation->getParent(), &app().getRootDocument());
    EXPECT_FALSE(titleAnimation->hasFlags(kNodeUpdate));
}

TEST_F(AppFrame, TheFirstFrameTakesNoTimeAndAStallATenth) {
    game.step();
    EXPECT_EQ(app().getFrameTime(), 0.0f);
    game.step();
    EXPECT_FLOAT_EQ(app().getFrameTime(), 0.04f);
    game.advance(2000);
    game.step();
    EXPECT_EQ(app().getFrameTime(), 0.1f);
}

TEST_F(AppFrame, AQuietFrameDrawsOnlyTheVersionTextAndIsStillPresented) {
    // Nothing moves: after the first frames nothing is dirty. On the dummy
    // video SDL paints its own pointer into the screen when it presents: the
    // pointer waits at (400, 300), and its 32 x 32 box is not the game's.
    app().getMainDocument()->setFlagBits(kNodeUpdate, false);
    game.move(400, 300);
    game.step(3);
    ASSERT_TRUE(app().getRootDocument().getDirtyRegion().isEmpty());
    fillScreen(kMarker);
    ASSERT_EQ(game.pixel(0, 0), kMarker);
    const int presents = game.presents();
    game.step();
    EXPECT_EQ(game.presents(), presents + 1);
    int versionPixels = 0;
    for (int y = 0; y < 600; y += 2) {
        for (int x = 0; x < 800; x += 2) {
            const bool inVersion = x >= 720 && y >= 580;
            const bool pointer = x >= 400 && x < 432 && y >= 300 && y < 332;
            if (pointer || game.pixel(x, y) == kMarker) continue;
            if (!inVersion) {
                ADD_FAILURE() << "drawn at " << x << "," << y << ": " << std::hex << game.pixel(x, y);
                return;
            }
            ++versionPixels;
        }
    }
    EXPECT_GT(versionPixels, 0);
    // Drawn again over its freshly drawn background, the text's soft edges
    // stay as they are instead of darkening frame after frame.
    std::vector<uint32_t> before;
    for (int y = 580; y < 600; ++y)
        for (int x = 720; x < 800; ++x) before.push_back(game.pixel(x, y));
    game.step(3);
    std::vector<uint32_t> after;
    for (int y = 580; y < 600; ++y)
        for (int x = 720; x < 800; ++x) after.push_back(game.pixel(x, y));
    EXPECT_EQ(before, after);
    // Hidden, the version text leaves the screen alone, and a frame that
    // draws nothing presents nothing.
    app().setShowVersionText(false);
    game.step();
    fillScreen(kMarker);
    const int quiet = game.presents();
    game.step();
    EXPECT_EQ(game.pixel(722, 584), kMarker);
    EXPECT_EQ(game.presents(), quiet);
}

TEST_F(AppFrame, TheCursorIsAHandOnlyOverOpaquePixelsOfAClickableImage) {
    app().setDisplayMode(true, true);
    ASSERT_TRUE(app().isFullScreenOpen());
    ASSERT_TRUE(minimize->hasFlags(kNodeRender));
    hover(minimizeCentre());
    EXPECT_EQ(shape(), L"hand");
    const Rect r = minimize->getRect(true);
    hover(Point{r.x + 1, r.y + 1});  // the transparent corner
    EXPECT_EQ(shape(), L"arrow");
    hover(minimizeCentre());
    EXPECT_EQ(shape(), L"hand");
    const Rect text = floatingText->getRect(true);
    hover(Point{text.x + text.w / 2, text.y + text.h / 2});
    EXPECT_EQ(shape(), L"arrow");
    // In a window the image is not drawn, so it is no hand.
    app().setDisplayMode(false, true);
    hover(minimizeCentre());
    EXPECT_EQ(shape(), L"arrow");
}

// A game button asks for the hand itself.
class HandButton : public xuiButton {
public:
    bool applyCursor(xuiCursor* cursor) override {
        cursor->setShape(L"hand");
        return true;
    }
};

TEST_F(AppFrame, AButtonChoosesItsShapeUnlessItIsFrozen) {
    auto* plain = static_cast<xuiButton*>(findNode(L"galplay", kNodeButton, &app().getRootDocument()));
    ASSERT_NE(plain, nullptr);
    auto button = std::make_unique<HandButton>();
    button->setRect(40, 560, 100, 30, true);
    xuiButton* hand = app().getMainDocument()->addChild(std::move(button));
    const Rect p = plain->getRect(true);
    hover(Point{p.x + p.w / 2, p.y + p.h / 2});
    EXPECT_EQ(shape(), L"arrow");  // an engine button names no shape
    hover(Point{60, 570});
    EXPECT_EQ(shape(), L"hand");
    hand->freeze();  // still drawn and picked, but takes no input
    hover(Point{61, 570});
    EXPECT_EQ(shape(), L"arrow");
}

TEST_F(AppFrame, WhileInputIsBlockedClicksAreDroppedAndTheCursorKeepsItsShape) {
    auto* box = static_cast<xuiCheckbox*>(findNode(L"galcheck1", kNodeCheckbox, &app().getRootDocument()));
    ASSERT_NE(box, nullptr);
    const int state = box->getState();
    app().setDisplayMode(true, true);
    hover(minimizeCentre());
    ASSERT_EQ(shape(), L"hand");

    app().setInputBlocked(true);
    ASSERT_TRUE(game.click(L"galcheck1"));
    EXPECT_EQ(box->getState(), state);
    EXPECT_EQ(shape(), L"hand");  // over the check box, but the shape stays

    app().setInputBlocked(false);
    ASSERT_TRUE(game.click(L"galcheck1"));
    EXPECT_TRUE(game.runUntil([&] { return box->getState() != state; }, 5, "the check box toggled"));
    EXPECT_EQ(shape(), L"arrow");
}

// --- The display mode ---

int frameCallbacks = 0;
void countFrame(kaApplication*, void*, float) { ++frameCallbacks; }

TEST_F(AppFrame, SwitchingTheModePresentsTheScreenWithoutRunningAFrame) {
    frameCallbacks = 0;
    app().setFrameCallback(countFrame, nullptr);
    game.step();
    ASSERT_EQ(frameCallbacks, 1);
    const int presents = game.presents();
    app().setDisplayMode(true, true);
    EXPECT_EQ(frameCallbacks, 1);
    EXPECT_EQ(game.presents(), presents + 1);
    EXPECT_TRUE(app().fullScreen);
    app().setFrameCallback(nullptr, nullptr);
}

int refuseVideoMode(DriverScreen*, int) { return 0; }

TEST_F(AppFrame, AFailedSwitchToFullScreenKeepsTheWindowAndTheOption) {
    const DisplayDriver saved = displayDriver();
    displayDriver().changeVideoMode = refuseVideoMode;
    app().setDisplayMode(true, true);
    displayDriver() = saved;
    EXPECT_FALSE(app().isFullScreenOpen());
    EXPECT_FALSE(app().fullScreen);
    EXPECT_FALSE(minimize->hasFlags(kNodeRender));
}

TEST_F(AppFrame, APressOnTheMinimizeImageLeavesFullScreenOnlyWhenItIsOpen) {
    const Point p = minimizeCentre();
    // The options say full screen, the screen is a window: the image is not there.
    app().fullScreen = true;
    game.press(p.x, p.y);
    EXPECT_TRUE(app().fullScreen);
    EXPECT_FALSE(app().isFullScreenOpen());

    app().setDisplayMode(true, true);
    game.press(p.x, p.y);
    EXPECT_FALSE(app().isFullScreenOpen());
    EXPECT_FALSE(app().fullScreen);  // stored
    EXPECT_FALSE(minimize->hasFlags(kNodeRender));
}

TEST_F(AppFrame, ReleaseToleratesBeingCalledTwice) {
    game.step();
    app().release();
    EXPECT_EQ(app().getMainDocument(), nullptr);
    EXPECT_EQ(app().getCursor(), nullptr);
    EXPECT_FALSE(app().screenTexture);
    EXPECT_EQ(app().getRootDocument().getChildCount(), 0);
    app().release();
}

TEST(Watchdog, EndsATestThatHangs) {
    EXPECT_EXIT(
        {
            testing_support::Watchdog watchdog(std::chrono::seconds(1), "sleeper");
            std::this_thread::sleep_for(std::chrono::seconds(30));
        },
        ::testing::ExitedWithCode(3), "watchdog: sleeper still running");
}

}  // namespace
