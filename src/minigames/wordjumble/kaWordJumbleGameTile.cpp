#include "minigames/wordjumble/kaWordJumbleGameTile.h"

#include <algorithm>
#include <cmath>

#include "controls/xuiLabel.h"
#include "driver/DisplayDriver.h"
#include "minigames/wordjumble/kaWordJumbleGame.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

// The letter stands this far left of the tile's centre.
constexpr int kLetterShift = 3;

int alphaByte(float alpha) { return std::clamp(static_cast<int>(alpha * 255.0f), 0, 255); }

}  // namespace

kaWordJumbleGameTile::~kaWordJumbleGameTile() {
    if (game_ != nullptr) game_->forgetTile(this);
}

void kaWordJumbleGameTile::setTextures(xuiTexture* normal, xuiTexture* selected, xuiTexture* locked) {
    textures_[kLookNormal] = normal;
    textures_[kLookSelected] = selected;
    textures_[kLookLocked] = locked;
    invalidate();
}

void kaWordJumbleGameTile::setLook(int look) {
    look_ = std::clamp(look, static_cast<int>(kLookNormal), static_cast<int>(kLookLocked));
    invalidate();
}

void kaWordJumbleGameTile::lock() {
    locked_ = true;
    setLook(kLookLocked);
}

void kaWordJumbleGameTile::moveTo(int x, int y, float speed) {
    const Rect r = getRect(false);
    moveStart_ = Point{r.x, r.y};
    moveTarget_ = Point{x, y};
    const float distance = std::hypot(static_cast<float>(x - r.x), static_cast<float>(y - r.y));
    moveDuration_ = speed * (1.0f - distance / kInstantDistance);
    moveElapsed_ = 0.0f;
    moving_ = true;
}

void kaWordJumbleGameTile::update(float dt) {
    if (!moving_) return;
    moveElapsed_ += dt;
    if (moveElapsed_ >= moveDuration_) {
        arrive();
        return;
    }
    const float t = moveElapsed_ / moveDuration_;
    const Rect r = getRect(false);
    setRect(moveStart_.x + static_cast<int>(t * static_cast<float>(moveTarget_.x - moveStart_.x)),
            moveStart_.y + static_cast<int>(t * static_cast<float>(moveTarget_.y - moveStart_.y)), r.w, r.h, true);
}

void kaWordJumbleGameTile::arrive() {
    // The first tile of an exchange to land locks what is right, while both still count as moving.
    if (game_ != nullptr && game_->getFirst() != nullptr) game_->checkTiles();
    moving_ = false;
    const Rect r = getRect(false);
    setRect(moveTarget_.x, moveTarget_.y, r.w, r.h, true);
}

xuiTexture* kaWordJumbleGameTile::lookTexture() const { return textures_[look_]; }

void kaWordJumbleGameTile::render(RenderContext& ctx) {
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
    ctx.drawText(letter_, static_cast<int>(r.x + r.w * 0.5f - kLetterShift), static_cast<int>(r.y + r.h * 0.5f));
}

}  // namespace lum
