/*
 * Runs the menu's welcome text, lights and drifting fog. bindImages looks up the lights and fogs
 * and has to come before startAnimation, which passes over null images. startAnimation rolls the
 * lights and starts the fog fade that fits the current state; update then takes the fog through a
 * cycle of three states. The images run the fades themselves, so update only watches their alpha
 * and starts the next fade once the last has arrived.
 */
#include "widgets/kaMainMenu.h"

#include "application/kaNodeKinds.h"
#include "base/ContentText.h"
#include "base/Random.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {

namespace {

const wchar_t* const kLightIds[kaMainMenu::kLights] = {L"mmlight01", L"mmlight02", L"mmlight03",
                                                       L"mmlight04", L"mmlight05", L"mmlight06"};
const wchar_t* const kFogIds[kaMainMenu::kFogs] = {L"mmfog01", L"mmfog02"};

template <class T, int N>
T* at(T* const (&slots)[N], int i) {
    // N comes from the array passed in, so the range check follows each array's own size: index 2
    // gives null for an array of two.
    return i >= 0 && i < N ? slots[i] : nullptr;
}

template <class T, int N>
void put(T* (&slots)[N], int i, T* node) {
    if (i >= 0 && i < N) slots[i] = node;
}

// The image's own update runs the fade.
void fadeImage(xuiImage& image, float target, float seconds, float delay = 0.0f) {
    image.setFadeTarget(target);
    image.setFadeDuration(seconds);
    image.setFadeElapsed(0.0f);
    image.setFadeDelay(delay);
}

void setAlpha(xuiImage* image, float alpha) {
    if (image != nullptr) image->setAlpha(alpha);
}

float unitRandom() { return static_cast<float>(gameRandom()) / 32767.0f; }

}  // namespace

kaMainMenu::kaMainMenu() : xuiContainer(kKindMainMenu) {}

bool kaMainMenu::isKindOf(int kind) const { return kind == kKindMainMenu || engineIsKindOf(kNodeContainer, kind); }

xuiImage* kaMainMenu::getLight(int i) const { return at(lights_, i); }
xuiImage* kaMainMenu::getFog(int i) const { return at(fogs_, i); }
xuiImage* kaMainMenu::getGenderPicture(int gender) const { return at(genders_, gender); }
void kaMainMenu::setGenderPicture(int gender, xuiImage* image) { put(genders_, gender, image); }
xuiImage* kaMainMenu::getLockPicture(int lock) const { return at(locks_, lock); }
void kaMainMenu::setLockPicture(int lock, xuiImage* image) { put(locks_, lock, image); }
xuiButton* kaMainMenu::getModeButton(int button) const { return at(modeButtons_, button); }
void kaMainMenu::setModeButton(int button, xuiButton* node) { put(modeButtons_, button, node); }
kaImageFader* kaMainMenu::getFader(int fader) const { return at(faders_, fader); }
void kaMainMenu::setFader(int fader, kaImageFader* node) { put(faders_, fader, node); }

void kaMainMenu::bindImages() {
    xuiNodeSearchTraversal search;
    // The cast turns a node of another class into null, which the animation code tests for.
    auto image = [&](const wchar_t* id) { return dynamic_cast<xuiImage*>(search.findById(this, kNodeImage, id)); };
    for (int i = 0; i < kFogs; ++i) fogs_[i] = image(kFogIds[i]);
    for (int i = 0; i < kLights; ++i) lights_[i] = image(kLightIds[i]);
}

void kaMainMenu::setWelcomeText(const std::wstring& name) {
    if (playerName_ == nullptr) return;
    std::wstring text = formatContentText(welcomeFormat_, {name});
    // Cutting after formatting makes the limit cover the whole text and not just the name.
    if (text.size() > kWelcomeLimit) text.resize(kWelcomeLimit);
    // Showing redraws the label's area.
    playerName_->assignCaption(text);
    playerName_->show();
}

void kaMainMenu::startAnimation() {
    rollLights();
    // In any other state only the lights are rolled and the fogs are left as they are.
    if (fogState_ == kFogOneIn) {
        fadeFogIn(fogs_[0]);
        setAlpha(fogs_[1], 0.0f);
    } else if (fogState_ == kFogTwoIn) {
        fadeFogIn(fogs_[1]);
        setAlpha(fogs_[0], 0.0f);
    }
}

void kaMainMenu::fadeFogIn(xuiImage* fog) {
    if (fog == nullptr) return;
    // Starting from 0 also keeps update from taking a fog that is already opaque for one whose
    // fade has finished.
    fog->setAlpha(0.0f);
    fadeImage(*fog, 1.0f, fogFadeTime_);
}

void kaMainMenu::rollLights() {
    for (xuiImage* light : lights_) {
        if (light == nullptr) continue;
        // A light halfway through a fade counts as off.
        const bool lit = light->getAlpha() >= 1.0f;
        const bool on = unitRandom() > 0.5f;
        // A light that already matches its roll is left alone; one at 0.4 that is rolled off
        // counts as off, so its running fade goes on.
        if (on == lit) continue;
        const float target = on ? 1.0f : 0.0f;
        // Puts the light at the far end of its new fade: one at 0.4 that is rolled on starts again
        // from 0.
        light->setAlpha(1.0f - target);
        // Each light rolls its own delay, so they do not all change together: a roll of 0.25 waits
        // a quarter of lightsDelay_.
        fadeImage(*light, target, lightsFadeTime_, lightsDelay_ * unitRandom());
    }
}

void kaMainMenu::update(float dt) {
    (void)dt;
    xuiImage* fog1 = fogs_[0];
    xuiImage* fog2 = fogs_[1];
    // Each state lasts one fade, so with fogFadeTime_ at 4 a round takes about 12 seconds. A state
    // whose awaited fog is null returns early and the cycle stays there.
    switch (fogState_) {
    case kFogTwoOut:
        // Fog 2 has faded out: fog 1 fades in again.
        if (fog2 == nullptr || fog2->getAlpha() > 0.0f) return;
        fadeFogIn(fog1);
        fogState_ = kFogOneIn;
        return;
    case kFogOneIn:
        // Fog 1 is opaque: fog 2 fades in over it.
        if (fog1 == nullptr || fog1->getAlpha() < 1.0f) return;
        fadeFogIn(fog2);
        fogState_ = kFogTwoIn;
        return;
    case kFogTwoIn:
        // Fog 2 is opaque: fog 1 is cut away beneath it and fog 2 fades out.
        if (fog2 == nullptr || fog2->getAlpha() < 1.0f) return;
        setAlpha(fog1, 0.0f);
        // fog2 is known not to be null here, as the test above has returned otherwise.
        fadeImage(*fog2, 0.0f, fogFadeTime_);
        fogState_ = kFogTwoOut;
        return;
    default: return;
    }
}

}  // namespace lum
