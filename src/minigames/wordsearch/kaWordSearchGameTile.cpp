/*
 * Keeps one cell's letter and look, and draws it through drawLetterTile with the texture its look
 * selects. setTextures has to come before pickBackground, which draws an index only among the
 * backgrounds that are set. fadeOut merely arms the fade; update then runs it step by step, and
 * render uses the alpha reached.
 */
#include "minigames/wordsearch/kaWordSearchGameTile.h"

#include <algorithm>
#include <vector>

#include "base/Random.h"
#include "minigames/kaLetterTile.h"
#include "minigames/wordsearch/kaWordSearchGameTiles.h"

namespace lum {

void kaWordSearchGameTile::setTextures(const kaWordSearchGameTiles& level) {
    for (int i = 0; i < kBackgrounds; ++i) backgrounds_[i] = level.getBackground(i);
    selected_ = level.getSelectedTexture();
    locked_ = level.getLockedTexture();
}

void kaWordSearchGameTile::pickBackground() {
    std::vector<int> set;
    for (int i = 0; i < kBackgrounds; ++i)
        if (backgrounds_[i] != nullptr) set.push_back(i);
    if (set.empty()) return;
    backgroundIndex_ = set[gameRandom() % static_cast<int>(set.size())];
}

void kaWordSearchGameTile::placeLetter(wchar_t letter, wchar_t shown) {
    used_ = true;
    letter_ = letter;
    shown_[0] = shown;
}

void kaWordSearchGameTile::setFiller(wchar_t letter) {
    letter_ = letter;
    shown_[0] = letter;
}

void kaWordSearchGameTile::setLook(int look) {
    // An out-of-range look is pulled to the nearest valid one: 5 becomes kLookLocked, -1
    // kLookNormal.
    look_ = std::clamp(look, static_cast<int>(kLookNormal), static_cast<int>(kLookLocked));
    invalidate();
}

void kaWordSearchGameTile::fadeOut(float delay, float duration) {
    fadeDelay_ = delay;
    fadeTarget_ = 0.0f;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
    fading_ = true;
}

void kaWordSearchGameTile::update(float dt) {
    if (!fading_) return;
    fadeDelay_ -= dt;
    if (fadeDelay_ > 0.0f) return;
    // The step that ends the delay counts its whole dt as fade time.
    fadeDelay_ = 0.0f;
    fadeElapsed_ += dt;
    // Each step starts from the alpha reached: the fade eases in.
    const float t = fadeDuration_ > 0.0f ? std::min(fadeElapsed_ / fadeDuration_, 1.0f) : 1.0f;
    // With a duration of 1 and steps of 0.25, alpha goes from 1 to 0.75, 0.375, 0.09375 and 0.
    alpha_ += (fadeTarget_ - alpha_) * t;
    if (fadeElapsed_ >= fadeDuration_) {
        fading_ = false;
        alpha_ = fadeTarget_;
    }
    invalidate();
}

xuiTexture* kaWordSearchGameTile::lookTexture() const {
    switch (look_) {
    case kLookSelected: return selected_;
    case kLookLocked: return locked_;
    default: return backgrounds_[backgroundIndex_];
    }
}

void kaWordSearchGameTile::render(RenderContext& ctx) {
    drawLetterTile(ctx, getRect(false), lookTexture(), font_, shown_, alpha_);
}

}  // namespace lum
