/*
 * Keeps one card's covered or revealed side and the turn that swaps them. startFlip only arms the
 * turn, update advances it once a frame, and finishFlip, called by update or from outside, toggles
 * the side. Changes of side or face invalidate the tile's rectangle so that it is drawn again.
 */
#include "minigames/matchtwo/kaMatchTwoGameTile.h"

#include <algorithm>

#include "render/RenderContext.h"
#include "render/xuiTexture.h"

namespace lum {

void kaMatchTwoGameTile::reset() {
    flipping_ = false;
    flipProgress_ = 0.0f;
    flipAmount_ = 0.0f;
    setFace(kNormal);
    setRevealed(false);
    show();
}

void kaMatchTwoGameTile::startFlip() {
    if (flipping_) return;
    flipping_ = true;
    flipProgress_ = 0.0f;
    flipAmount_ = 0.0f;
}

void kaMatchTwoGameTile::finishFlip() {
    // Without a running turn nothing toggles, so a repeated call cannot turn the card back.
    if (!flipping_) return;
    flipping_ = false;
    flipProgress_ = 0.0f;
    flipAmount_ = 0.0f;
    setRevealed(!revealed_);
}

void kaMatchTwoGameTile::setRevealed(bool revealed) {
    revealed_ = revealed;
    invalidateRect(getRect(false));
}

void kaMatchTwoGameTile::setFace(int face) {
    face_ = face;
    invalidateRect(getRect(false));
}

void kaMatchTwoGameTile::setFaces(xuiTexture* normal, xuiTexture* highlighted, xuiTexture* unused) {
    faces_[kNormal] = normal;
    faces_[kHighlighted] = highlighted;
    faces_[kUnused] = unused;
}

void kaMatchTwoGameTile::update(float) {
    if (!flipping_) return;
    // One step a frame, so a turn lasts five frames.
    flipProgress_ += kFlipStep;
    // flipAmount_ goes 0.24, 0.48, 0.72, 0.96 and then 1.2, held at 1, which ends the turn on the
    // fifth step.
    flipAmount_ = std::clamp(flipProgress_ * 4.0f, 0.0f, 1.0f);
    if (flipAmount_ >= 1.0f) finishFlip();
}

void kaMatchTwoGameTile::drawOver(RenderContext& ctx, xuiTexture* texture) {
    if (texture == nullptr) return;
    const Rect r = getRect(false);
    ctx.drawTexture(Rect{0, 0, std::min(r.w, texture->getWidth()), std::min(r.h, texture->getHeight())}, texture, r.x,
                    r.y);
}

void kaMatchTwoGameTile::render(RenderContext& ctx) {
    if (image_ == nullptr) return;
    drawOver(ctx, shadow_);
    drawOver(ctx, image_);
    if (!revealed_) drawOver(ctx, getFaceTexture(face_));
}

}  // namespace lum
