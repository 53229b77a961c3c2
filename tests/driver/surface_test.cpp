// Surfaces (reference counts, locks, rotation and zoom, images through the
// virtual file system, BMP files) and the screen (video mode and mode change).
#include <SDL/SDL_rotozoom.h>

#include "driver_fixture.h"
#include "base/Exception.h"
#include "test_pictures.h"
#include "test_support.h"
#include "Text.h"

using namespace lum;
using namespace driver_test;
using testing_support::TempDir;

namespace {

using Surfaces = SdlDriverTest;

// Holders share a surface by raising refCount themselves, and freeSurface() gives up one
// reference. From 2 the count drops to 1 and the pixels must stay usable; the next call frees the
// surface. A null surface is accepted.
TEST_F(Surfaces, DroppingTheSecondLastReferenceKeepsTheSurface) {
    DriverSurface* s = driverCreateSurface(4, 4, 32, kR, kG, kB, kA);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->refCount, 1);
    ++s->refCount;  // a second holder
    driverCall(&DisplayDriver::freeSurface, s);
    ASSERT_EQ(s->refCount, 1);
    fill(s, {1, 2, 3, 4});  // still usable
    EXPECT_TRUE(pixelIs(s, 3, 3, {1, 2, 3, 4}, 0));
    driverCall(&DisplayDriver::freeSurface, s);  // the last: freed (the sanitizer build checks)
    driverCall(&DisplayDriver::freeSurface, nullptr);
}

TEST_F(Surfaces, CreatedSurfacesDescribeTheirFormat) {
    SurfacePtr s = makeSurface(5, 3, true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 5);
    EXPECT_EQ(s->h, 3);
    EXPECT_EQ(s->bitsPerPixel, 32);
    // Five pixels of four bytes, with no padding.
    EXPECT_EQ(s->pitch, 20);
    EXPECT_EQ(s->aMask, kA);
    EXPECT_EQ(s->aShift, 24);
    EXPECT_EQ(s->rShift, 16);
    EXPECT_EQ(s->clipW, 5.f);
    EXPECT_EQ(pixel(s.get(), 4, 2).a, 0);  // zeroed
    // A negative width gives null, not a surface.
    EXPECT_EQ(driverCreateSurface(-1, 3, 32, kR, kG, kB, kA), nullptr);
}

TEST_F(Surfaces, SurfaceOverCallerPixelsDrawsIntoThem) {
    uint32_t pixels[4 * 2] = {};
    // The pitch of 16 is four pixels of four bytes. The array has to outlive the surface, which
    // draws straight into it.
    SurfacePtr s(
        driverCall(&DisplayDriver::createSurfaceFrom, static_cast<void*>(pixels), 4, 2, 32, 16, kR, kG, kB, kA));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixels, pixels);
    driverSetTarget(s.get());
    driverCall(&DisplayDriver::setDrawFlags, kDrawCopyFill);
    DriverPrimitive p = rectangle(1, 1, 3, 2, 0xFF00FF00);
    driverCall(&DisplayDriver::drawPrimitive, &p);
    // Takes the surface out of use as the target before it and the array below it go away.
    driverSetTarget(nullptr);
    // Index 5 is row 1, column 1 (1 * 4 + 1), the rectangle's first pixel. Index 4 is just to its
    // left and must stay untouched.
    EXPECT_EQ(pixels[5], 0xFF00FF00u);
    EXPECT_EQ(pixels[4], 0u);
}

TEST_F(Surfaces, LockAndUnlockKeepTheLockCount) {
    SurfacePtr s = makeSurface(2, 2, false);
    EXPECT_EQ(driverCall(&DisplayDriver::lockSurface, s.get()), 1);
    EXPECT_EQ(s->locked, 1);
    EXPECT_EQ(driverCall(&DisplayDriver::lockSurface, s.get()), 1);
    EXPECT_EQ(s->locked, 2);
    // unlockSurface() returns the number of locks still held, so 1 after the first call and 0
    // after the second; lockSurface() returns 1 each time for success. Locking null gives 0.
    EXPECT_EQ(driverCall(&DisplayDriver::unlockSurface, s.get()), 1);
    EXPECT_EQ(driverCall(&DisplayDriver::unlockSurface, s.get()), 0);
    EXPECT_EQ(s->locked, 0);
    EXPECT_EQ(driverCall(&DisplayDriver::lockSurface, nullptr), 0);
}

TEST_F(Surfaces, RotateAndZoomMakeNewSurfacesOfTheTurnedAndScaledSize) {
    SurfacePtr s = makeSurface(10, 20, true);
    fill(s.get(), {255, 0, 0, 255});
    SurfacePtr zoomed(driverZoomSurface(s.get(), 2.0f, 0.5f));
    ASSERT_TRUE(zoomed);
    EXPECT_EQ(zoomed->w, 20);
    EXPECT_EQ(zoomed->h, 10);
    EXPECT_EQ(zoomed->refCount, 1);
    // Rotation turns the image on its side, with SDL_gfx's margin of a pixel or two.
    SurfacePtr turned(driverRotateSurface(s.get(), 90.0f));
    ASSERT_TRUE(turned);
    EXPECT_GT(turned->w, turned->h);
    int w = 0, h = 0;
    // The expected size comes from SDL_gfx's own calculation, so the test doesn't depend on how
    // wide the margin is.
    rotozoomSurfaceSizeXY(10, 20, 90.0, 1.0, 1.0, &w, &h);
    EXPECT_EQ(turned->w, w);
    EXPECT_EQ(turned->h, h);
    SurfacePtr both(driverRotoZoomSurface(s.get(), 90.0f, 2.0f, 1.0f));
    ASSERT_TRUE(both);
    rotozoomSurfaceSizeXY(10, 20, 90.0, 2.0, 1.0, &w, &h);
    EXPECT_EQ(both->w, w);
    EXPECT_EQ(both->h, h);
    // The horizontal zoom acts on the turned image. Had the source's width of 10 been doubled
    // before the quarter turn, the copy would have grown taller instead of wider.
    EXPECT_GT(both->w, turned->w);
    EXPECT_EQ(s->w, 10);  // the input is unchanged
    EXPECT_EQ(s->h, 20);
    EXPECT_EQ(driverRotateSurface(nullptr, 45.0f), nullptr);
    EXPECT_EQ(driverZoomSurface(nullptr, 2.0f, 2.0f), nullptr);
}

TEST_F(Surfaces, ImagesLoadThroughTheVirtualFileSystem) {
    TempDir source;
    // The colour is alpha first: 0xC8 is 200, then full red, which is what the loaded picture's
    // last pixel is compared with.
    testing_support::writeFile(source.file("pictures/red.png"), testing_support::solidPng(3, 2, 0xC8FF0000));
    // A BMP decodes with SDL, but the driver takes only PNG and JPEG.
    SurfacePtr bmpSource = makeSurface(2, 2, false);
    ASSERT_EQ(SDL_SaveBMP(bmpSource->sdlSurface, source.file("flat.bmp").c_str()), 0);
    testing_support::MountedArchive archive(source.path());

    SurfacePtr image(driverCall(&DisplayDriver::loadImage, L"pictures/red.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->w, 3);
    EXPECT_EQ(image->h, 2);
    EXPECT_TRUE(pixelIs(image.get(), 2, 1, {255, 0, 0, 200}, 0));
    EXPECT_EQ(driverCall(&DisplayDriver::loadImage, L"flat.bmp"), nullptr);
    // A missing file is reported in two ways: a loose path under "std:" gives null, while a name
    // without a mount throws IOException. Callers have to be ready for both.
    std::wstring missingLoose = L"std:" + platform::fromUtf8(source.file("none.png"));
    EXPECT_EQ(driverCall(&DisplayDriver::loadImage, missingLoose.c_str()), nullptr);
    EXPECT_THROW(driverCall(&DisplayDriver::loadImage, L"absent.png"), IOException);
}

TEST_F(Surfaces, SaveBmpWritesAFileSdlReadsBack) {
    TempDir dir;
    SurfacePtr s = makeSurface(3, 3, false);
    fill(s.get(), {10, 20, 30, 255});
    // The accented letter checks that the wide path reaches the file system as UTF-8, the form
    // SDL_LoadBMP() is given below.
    std::wstring path = platform::fromUtf8(dir.file("shot é.bmp"));
    EXPECT_EQ(driverCall(&DisplayDriver::saveBMP, s.get(), path.c_str()), 1);
    SDL_Surface* back = SDL_LoadBMP(platform::toUtf8(path).c_str());
    ASSERT_NE(back, nullptr);
    Uint8 r, g, b;
    // SDL writes this BMP with 24 bits a pixel, so a four-byte read also takes in the first byte
    // of the next pixel, and the mask removes it. The row has three pixels, so the read stays
    // inside it.
    SDL_GetRGB(*static_cast<Uint32*>(back->pixels) & 0xFFFFFF, back->format, &r, &g, &b);
    EXPECT_EQ(back->w, 3);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(b, 30);
    SDL_FreeSurface(back);
    std::wstring unwritable = platform::fromUtf8(dir.file("no/such/folder.bmp"));
    EXPECT_EQ(driverCall(&DisplayDriver::saveBMP, s.get(), unwritable.c_str()), 0);
}

using Screen = SdlDriverTest;

TEST_F(Screen, ASecondVideoModeIsRefusedAndTheWindowStays) {
    // Kept to show that the refused call leaves the same SDL surface open, not merely one of the
    // same size.
    SDL_Surface* open = screen->sdlSurface;
    EXPECT_EQ(driverCall(&DisplayDriver::setVideoMode, 320, 200, 32, kVideoWindowed), nullptr);
    EXPECT_EQ(driverCall(&DisplayDriver::getScreen), screen);
    EXPECT_EQ(SDL_GetVideoSurface(), open);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 64);
    EXPECT_EQ(screen->w, 64);
    EXPECT_EQ(screen->h, 48);
    EXPECT_EQ(screen->bitsPerPixel, 32);
    EXPECT_EQ(driverCall(&DisplayDriver::getWindowHandle, screen), 0u);  // the dummy driver has no window
}

// Fills in every field that the test below checks. The caption is a literal, so it remains valid
// after the callback returns.
void answerMode(void*, DriverModeInfo* info) {
    info->w = 40;
    info->h = 30;
    info->bitsPerPixel = 32;
    info->caption = "Mode test";
}

TEST_F(Screen, TheModeCallbackSuppliesSizeAndCaption) {
    driverCall(&DisplayDriver::quit);
    ASSERT_TRUE(driverCall(&DisplayDriver::init, ""));
    driverCall(&DisplayDriver::setModeCallback, answerMode, nullptr);
    // The size of 0 x 0 and the depth of 16 are overruled by the callback's 40 x 30 at 32 bits.
    screen = driverCall(&DisplayDriver::setVideoMode, 0, 0, 16, 0);
    // Removed before the first assertion, so that a failure here can't leave the callback in place
    // for later tests.
    driverCall(&DisplayDriver::setModeCallback, nullptr, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->sdlSurface->w, 40);
    EXPECT_EQ(screen->sdlSurface->h, 30);
    EXPECT_EQ(screen->sdlSurface->format->BitsPerPixel, 32);
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Mode test");
    EXPECT_EQ(driverCall(&DisplayDriver::getTarget), screen->surface);  // the first target is the screen
}

TEST_F(Screen, ModeChangesGiveANewScreenSurface) {
    // Going to full screen and back covers both directions. Each time the record must point to
    // SDL's current surface, since a change may replace it, while the size stays as it was.
    for (int mode : {kVideoFullScreen, kVideoWindowed}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(driverCall(&DisplayDriver::changeVideoMode, screen, mode), 1);
        ASSERT_NE(screen->surface, nullptr);
        EXPECT_EQ(screen->sdlSurface, SDL_GetVideoSurface());
        EXPECT_EQ(bool(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN), mode == kVideoFullScreen);
        EXPECT_EQ(screen->flags, mode);
        EXPECT_EQ(screen->w, 64);
    }
    // A mode that is neither windowed nor full screen is refused with 0, and so is a missing
    // screen.
    EXPECT_EQ(driverCall(&DisplayDriver::changeVideoMode, screen, 3), 0);
    EXPECT_EQ(driverCall(&DisplayDriver::changeVideoMode, nullptr, 1), 0);
}

// The screen texture holds the screen's record. Where SDL shows the mode
// through a substitute surface (a 16-bit X display) every mode change frees
// the old surface, so a record left pointing at it would read freed memory.
TEST_F(Screen, AHolderOfTheScreenRecordFollowsModeChangesAndOutlivesTheScreenDetached) {
    DriverSurface* held = screen->surface;
    // The extra reference keeps the record alive after quit() has dropped the screen's own.
    ++held->refCount;  // a second holder, as the screen texture
    for (int mode : {kVideoFullScreen, kVideoWindowed}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(driverCall(&DisplayDriver::changeVideoMode, screen, mode), 1);
        SDL_Surface* live = SDL_GetVideoSurface();
        EXPECT_EQ(held->sdlSurface, live);
        EXPECT_EQ(held->flags, live->flags);
        EXPECT_EQ(held->pixels, live->pixels);
        EXPECT_EQ(held->w, live->w);
        EXPECT_EQ(held->pitch, live->pitch);
        // Game code writes through the record's pixels (the sanitizer build checks they are live).
        static_cast<uint8_t*>(held->pixels)[47 * held->pitch + 63 * 4] = 7;
    }
    driverCall(&DisplayDriver::quit);
    // The record survives but is detached: SDL's surface is gone, so both pointers must be null
    // instead of pointing to freed memory. Holders have to check them after quit().
    EXPECT_EQ(held->sdlSurface, nullptr);
    EXPECT_EQ(held->pixels, nullptr);
    EXPECT_EQ(held->refCount, 1);
    driverCall(&DisplayDriver::freeSurface, held);  // the last holder frees the record
}

TEST_F(Screen, AFailedSwitchKeepsAWorkingScreen) {
    // The size for the switch is taken from the record, so spoiling it makes the switch fail. The
    // driver must then return to the windowed mode and put the true width of 64 back in place of
    // -1.
    screen->w = -1;  // a mode SDL can't open
    EXPECT_EQ(driverCall(&DisplayDriver::changeVideoMode, screen, kVideoFullScreen), 0);
    ASSERT_NE(screen->sdlSurface, nullptr);
    EXPECT_EQ(screen->sdlSurface, SDL_GetVideoSurface());
    EXPECT_FALSE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    EXPECT_EQ(screen->w, 64);
    EXPECT_EQ(screen->h, 48);
    EXPECT_EQ(screen->flags, kVideoWindowed);
    // And it can be drawn on.
    driverSetTarget(nullptr);
    driverCall(&DisplayDriver::setDrawFlags, kDrawCopyFill);
    DriverPrimitive p = rectangle(0, 0, 1, 1, 0x00FFFFFF);
    driverCall(&DisplayDriver::drawPrimitive, &p);
    // The top byte isn't compared, because the screen's format has no alpha and leaves it without
    // meaning.
    EXPECT_EQ(*static_cast<uint32_t*>(screen->sdlSurface->pixels) & 0xFFFFFF, 0xFFFFFFu);
}

// Runs without the fixture, so the driver table is selected but no display is open. There is
// nothing to compare afterwards: the test passes if each call returns without using the missing
// target or screen.
TEST(NoTarget, DrawingWithoutTargetOrScreenDoesNothing) {
    ASSERT_TRUE(selectDisplayDriverTable("tzSDL"));
    ASSERT_EQ(driverCall(&DisplayDriver::getScreen), nullptr);
    driverSetTarget(nullptr);
    driverCall(&DisplayDriver::setDrawFlags, kDrawCopyFill);
    DriverPrimitive p = rectangle(0, 0, 4, 4, 1);
    driverCall(&DisplayDriver::drawPrimitive, &p);
    driverCall(&DisplayDriver::setClip, 0.f, 0.f, 1.f, 1.f);
    driverCall(&DisplayDriver::clearTarget);
    driverCall(&DisplayDriver::flip, nullptr);
    driverCall(&DisplayDriver::clearDrawFlags, kDrawCopyFill);
}

}  // namespace
