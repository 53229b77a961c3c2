#include "minigames/wordsearch/kaWordSearchGameTile.h"

#include <algorithm>
#include <vector>

#include "base/Random.h"
#include "controls/xuiLabel.h"
#include "driver/DisplayDriver.h"
#include "minigames/wordsearch/kaWordSearchGameTiles.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

// The letter stands this far left of the tile's centre.
constexpr int kLetterShift = 3;

int alphaByte(float alpha) { return std::clamp(static_cast<int>(alpha * 255.0f), 0, 255); }

}  // namespace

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
    fadeDelay_ = 0.0f;
    fadeElapsed_ += dt;
    // Each step starts from the alpha reached: the fade eases in.
    const float t = fadeDuration_ > 0.0f ? std::min(fadeElapsed_ / fadeDuration_, 1.0f) : 1.0f;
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
    const Rect r = getRect(false);
    if (xuiTexture* texture = lookTexture(); texture != nullptr && texture->getSurface() != nullptr) {
        texture->getSurface()->alpha = static_cast<uint8_t>(alphaByte(alpha_));
        ctx.drawTexture(Rect{0, 0, texture->getWidth(), texture->getHeight()}, texture, r.x, r.y);
    }
    if (font_ == nullptr) return;
    ctx.setFont(font_);
    ctx.setHAlign(kAlignCentre);
    ctx.setVAlign(kGlyphCentre);
    ctx.setTextAlpha(alphaByte(alpha_));
    ctx.drawText(shown_, static_cast<int>(r.x + r.w * 0.5f - kLetterShift), static_cast<int>(r.y + r.h * 0.5f));
}

}  // namespace lum
