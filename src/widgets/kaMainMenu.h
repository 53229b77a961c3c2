#pragma once
// The game's start page. Besides holding the menu's pictures, buttons and
// faders as children, it keeps references to the nodes the application
// switches as the player or the player's progress changes (gender pictures,
// the locks and buttons of the two unlimited modes, the entry faders, the
// player-name label, the distributor logo), writes the welcome text, and
// animates its backdrop: two fog layers cross-fading in an endless cycle and
// six lights switched on or off at random each time the menu is set up.
//
// Every reference belongs to the document and is null when it is missing;
// whatever needs a missing node is skipped.
#include <string>

#include "tree/xuiContainer.h"

namespace lum {

class kaImageFader;
class xuiButton;
class xuiImage;
class xuiLabel;

class kaMainMenu : public xuiContainer {
public:
    static constexpr int kLights = 6;
    static constexpr int kFogs = 2;
    static constexpr size_t kWelcomeLimit = 255;  // characters of the welcome text
    // The reader's defaults; the constructor's own values are replaced by them.
    static constexpr float kDefaultFogFadeTime = 0.5f;
    static constexpr float kDefaultLightsDelay = 3.0f;
    static constexpr float kDefaultLightsFadeTime = 0.15f;

    enum Gender : int { kGeneric, kMale, kFemale, kGenders };
    enum Lock : int { kUnlimitedLock, kBonusLock, kLocks };
    enum ModeButton : int { kUnlimitedDisabled, kUnlimitedEnabled, kBonusDisabled, kBonusEnabled, kModeButtons };
    enum Fader : int {
        kLevelsStart,
        kLevelsPlayed,
        kUnlimitedLocked,
        kUnlimitedStart,
        kBonusLocked,
        kBonusStart,
        kFaders
    };
    // 1: fog 1 fading in; 2: fog 2 fading in over it; 0: fog 2 fading out.
    enum FogState : int { kFogTwoOut = 0, kFogOneIn = 1, kFogTwoIn = 2 };

    kaMainMenu();

    bool isKindOf(int kind) const override;

    // Finds fog 1 and 2 ("mmfog01", "mmfog02") and the lights ("mmlight01"
    // to "mmlight06") among the menu's descendants; each null when absent.
    void bindImages();
    // The welcome format filled with name (its "%s"), at most 255
    // characters, becomes the player-name label's caption; the label is
    // shown. Nothing without the label.
    void setWelcomeText(const std::wstring& name);
    // rollLights, then the fog of the current state starts fading in.
    void startAnimation();
    // Each light draws its target, on or off; one that must change starts
    // from the other end and fades after a random part of the lights delay.
    void rollLights();
    // The fog cycle.
    void update(float dt) override;

    int getFogState() const { return fogState_; }
    void setFogState(int state) { fogState_ = state; }
    float getFogFadeTime() const { return fogFadeTime_; }
    void setFogFadeTime(float seconds) { fogFadeTime_ = seconds; }
    float getLightsDelay() const { return lightsDelay_; }
    void setLightsDelay(float seconds) { lightsDelay_ = seconds; }
    float getLightsFadeTime() const { return lightsFadeTime_; }
    void setLightsFadeTime(float seconds) { lightsFadeTime_ = seconds; }
    const std::wstring& getWelcomeFormat() const { return welcomeFormat_; }
    void setWelcomeFormat(const std::wstring& format) { welcomeFormat_ = format; }

    // Out-of-range indexes read null and are ignored when set.
    xuiImage* getLight(int i) const;
    xuiImage* getFog(int i) const;
    xuiImage* getGenderPicture(int gender) const;
    void setGenderPicture(int gender, xuiImage* image);
    xuiImage* getLockPicture(int lock) const;
    void setLockPicture(int lock, xuiImage* image);
    xuiButton* getModeButton(int button) const;
    void setModeButton(int button, xuiButton* node);
    kaImageFader* getFader(int fader) const;
    void setFader(int fader, kaImageFader* node);
    xuiImage* getCertifiedPicture() const { return certified_; }
    void setCertifiedPicture(xuiImage* image) { certified_ = image; }
    xuiImage* getAnimationPicture() const { return animation_; }
    void setAnimationPicture(xuiImage* image) { animation_ = image; }
    xuiImage* getDistributorLogo() const { return distributorLogo_; }
    void setDistributorLogo(xuiImage* image) { distributorLogo_ = image; }
    xuiLabel* getPlayerNameLabel() const { return playerName_; }
    void setPlayerNameLabel(xuiLabel* label) { playerName_ = label; }

private:
    // From alpha 0 to 1 over the fog fade time; nothing without the fog.
    void fadeFogIn(xuiImage* fog);

    int fogState_ = kFogOneIn;
    float fogFadeTime_ = 0.333f;
    float lightsDelay_ = 3.0f;
    float lightsFadeTime_ = 0.15f;
    xuiImage* lights_[kLights] = {};
    xuiImage* fogs_[kFogs] = {};
    xuiImage* genders_[kGenders] = {};
    xuiImage* certified_ = nullptr;
    xuiImage* locks_[kLocks] = {};
    xuiImage* animation_ = nullptr;
    xuiImage* distributorLogo_ = nullptr;
    xuiLabel* playerName_ = nullptr;
    std::wstring welcomeFormat_;
    // Kind 101 buttons, kept as their engine base.
    xuiButton* modeButtons_[kModeButtons] = {};
    kaImageFader* faders_[kFaders] = {};
};

}  // namespace lum
