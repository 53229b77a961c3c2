#pragma once
// The game's single application object: a global that lives for the whole
// process (src/main.cpp). The run routine drives it through the operations
// of xuiApplicationHost.
#include "run/xuiApplicationHost.h"

namespace lum {

class kaApplication : public xuiApplicationHost {
public:
    kaApplication() = default;
    kaApplication(const kaApplication&) = delete;
    kaApplication& operator=(const kaApplication&) = delete;

    void loadConfig() override;
    void loadOptions() override;
    void setDisplayMode(bool fullScreen, bool store) override;
    bool startUp() override;
    void onInputEvent(const InputEvent& event) override;
    void tick() override;
    void pauseGame() override;
    void resumeGame() override;
    void saveProfile() override;
    void release() override;

    bool isPaused() const { return paused_; }
    // Seconds of the last frame, clamped to 0 .. 0.1.
    float getFrameTime() const { return frameTime_; }

private:
    void loadSplashScreens();

    bool paused_ = false;
    bool firstFrame_ = true;
    uint32_t previousTicks_ = 0;
    float frameTime_ = 0;
};

}  // namespace lum
