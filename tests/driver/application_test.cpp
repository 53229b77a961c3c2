// The game's application object as the run routine drives it: the frame
// time, the display-mode switch over the real driver, release.
#include "driver_fixture.h"
#include "run/Main.h"
#include "application/kaApplication.h"

using namespace lum;
using namespace driver_test;

namespace {

uint32_t fakeNow = 0;
uint32_t fakeTicks() { return fakeNow; }

class Application : public SdlDriverTest {
protected:
    void SetUp() override {
        SdlDriverTest::SetUp();
        driverCall(&DisplayDriver::quit);  // initDisplay starts the driver itself
    }
    void TearDown() override {
        app.release();
        driverCall(&DisplayDriver::setModeCallback, nullptr, nullptr);
        SdlDriverTest::TearDown();
    }
    kaApplication app;
};

TEST_F(Application, TheFirstFrameTakesNoTimeAndAStallIsClampedToATenth) {
    displayDriver().getTicks = fakeTicks;
    fakeNow = 5000;
    app.tick();
    EXPECT_EQ(app.getFrameTime(), 0.0f);
    fakeNow += 40;
    app.tick();
    EXPECT_FLOAT_EQ(app.getFrameTime(), 0.04f);
    fakeNow += 2000;
    app.tick();
    EXPECT_FLOAT_EQ(app.getFrameTime(), 0.1f);
}

TEST_F(Application, TheScreenTextureFollowsTheScreenThroughModeSwitches) {
    ASSERT_TRUE(initDisplay(app));  // ends with setDisplayMode(windowed, store)
    ASSERT_NE(app.screen, nullptr);
    EXPECT_EQ(app.screenTexture->getSurface(), app.screen->surface);
    EXPECT_EQ(app.screenTexture->getWidth(), 800);

    // The picture survives the switch.
    setPixel(app.screen->surface, 100, 100, {255, 0, 0, 255});  // away from the pointer SDL draws here
    app.setDisplayMode(true, true);
    EXPECT_TRUE(app.fullScreen);
    EXPECT_TRUE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    EXPECT_EQ(app.screenTexture->getSurface(), app.screen->surface);
    EXPECT_EQ(app.screen->surface->refCount, 2);
    EXPECT_TRUE(pixelIs(app.screen->surface, 100, 100, {255, 0, 0, 255}, 0));
    EXPECT_EQ(driverCall(&DisplayDriver::getTarget), nullptr);  // the drawing target is put back

    app.setDisplayMode(false, false);
    EXPECT_TRUE(app.fullScreen);  // not stored
    EXPECT_FALSE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    app.release();
    EXPECT_FALSE(app.screenTexture);
}

TEST_F(Application, PauseAndResume) {
    // Before any page there is nothing to pause; a play page pauses.
    app.pauseGame();
    EXPECT_FALSE(app.isPaused());
    app.switchPage(5);
    app.pauseGame();
    EXPECT_TRUE(app.isPaused());
    app.resumeGame();
    EXPECT_FALSE(app.isPaused());
}

}  // namespace
