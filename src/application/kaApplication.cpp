#include "application/kaApplication.h"

#include <algorithm>

#include "render/RenderContext.h"
#include "vfs/tzvfs.h"

namespace lum {

void kaApplication::loadConfig() {}

void kaApplication::loadOptions() {}

void kaApplication::setDisplayMode(bool fullScreen, bool store) {
    // 1. Keep a copy of the picture across the mode change.
    xuiTexture saved;
    saved.create(windowWidth, windowHeight);
    const Rect whole{0, 0, windowWidth, windowHeight};
    auto copyPicture = [&](xuiTexture* from, xuiTexture* to) {
        RenderContext context(to);
        context.pushClip(whole);
        context.drawTexture(whole, from, 0, 0);
    };
    if (screenTexture) copyPicture(screenTexture.get(), &saved);
    // 2. Switch on the screen and re-point the screen texture at the new surface.
    DriverSurface* previous = driverSetTarget(nullptr);
    driverCall(&DisplayDriver::changeVideoMode, screen, fullScreen ? kVideoFullScreen : kVideoWindowed);
    if (screenTexture) screenTexture->shareSurface(driverCall(&DisplayDriver::getTarget));
    driverSetTarget(previous);
    // 3. The picture comes back, all of it new to the new mode's screen.
    if (screenTexture) copyPicture(&saved, screenTexture.get());
    driverCall(&DisplayDriver::flip, screen);
    // 4. The pointer starts in the middle of a full screen.
    if (fullScreen) driverCall(&DisplayDriver::warpMouse, windowWidth / 2, windowHeight / 2);
    // 6. The choice becomes the option.
    if (store) this->fullScreen = fullScreen;
    // 7. One frame.
    tick();
}

bool kaApplication::startUp() {
    loadSplashScreens();
    return true;
}

// The splash document is the first file start-up reads from the archive; a
// missing entry ends the program with the file system's IOException.
void kaApplication::loadSplashScreens() {
    VfsStreamPtr document(vfsOpen(L"splashscreens.xui"));
}

void kaApplication::onInputEvent(const InputEvent&) {}

void kaApplication::tick() {
    // 1. Frame time; the first frame takes 0.
    uint32_t now = driverCall(&DisplayDriver::getTicks);
    if (firstFrame_) {
        previousTicks_ = now;
        firstFrame_ = false;
    }
    frameTime_ = std::clamp(static_cast<float>(now - previousTicks_) / 1000.0f, 0.0f, 0.1f);
    previousTicks_ = now;
    // Nothing is drawn yet, so nothing is presented (a frame presents only what it drew).
}

void kaApplication::pauseGame() { paused_ = true; }

void kaApplication::resumeGame() { paused_ = false; }

void kaApplication::saveProfile() {}

void kaApplication::release() { screenTexture.reset(); }

}  // namespace lum
