/*
 * Keeps a letter's look and its straight-line flight across the tile area. moveTo records start,
 * target and duration, update interpolates between them each frame, and arrive snaps to the exact
 * target. Landing can call back into the game, so checkTiles may lock this tile while it still
 * counts as moving.
 */
#include "minigames/wordjumble/kaWordJumbleGameTile.h"

#include <algorithm>
#include <cmath>

#include "minigames/kaLetterTile.h"
#include "minigames/wordjumble/kaWordJumbleGame.h"

namespace lum {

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
    // The look indexes textures_ in lookTexture, so it is clamped to the three slots.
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
    // Longer moves take less time: at speed 0.5, 588 pixels take 0.25 and 294 pixels take 0.375.
    // Beyond kInstantDistance the result is negative, and the next update lands the tile.
    moveDuration_ = speed * (1.0f - distance / kInstantDistance);
    moveElapsed_ = 0.0f;
    moving_ = true;
}

void kaWordJumbleGameTile::update(float dt) {
    if (!moving_) return;
    moveElapsed_ += dt;
    // Testing this first also keeps a zero duration out of the division below.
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
    drawLetterTile(ctx, getRect(false), lookTexture(), font_, letter_, alpha_);
}

}  // namespace lum
