/*
 * Slides a tile image in a straight line and takes its optional overlay and shadow along. moveTo
 * only records the start, the target and the duration; update then moves the tile step by step
 * until it sets kArrived, which stays until the next moveTo.
 */
#include "minigames/tileswap/kaTileGameObject.h"

#include <cmath>

#include "minigames/matchthree/kaPixelCopy.h"

namespace lum {

namespace {

constexpr int kDecorationDx = -6;
constexpr int kDecorationDy = -4;

void placeAt(xuiImage* image, int x, int y) {
    if (image != nullptr) image->setPositionXY(x, y);
}

}  // namespace

kaTileGameObject::kaTileGameObject() : xuiImage(kKindTileGameObject) {}

kaTileGameObject::kaTileGameObject(const xuiTexture* picture, const Rect& cell)
    : xuiImage(kKindTileGameObject), cut_(std::make_unique<kaPixelCopy>(picture, cell)) {
    setTexture(cut_->texture());
}

// Defined here because unique_ptr needs the full kaPixelCopy type to delete it, and the header
// only declares it.
kaTileGameObject::~kaTileGameObject() = default;

bool kaTileGameObject::isKindOf(int kind) const {
    return kind == kKindTileGameObject || engineIsKindOf(kNodeImage, kind);
}

void kaTileGameObject::placeDecorations(int x, int y) {
    placeAt(overlay_, x + kDecorationDx, y + kDecorationDy);
    placeAt(shadow_, x + kDecorationDx, y + kDecorationDy);
}

void kaTileGameObject::moveTo(int x, int y, float speed) {
    const Rect r = getRect(false);
    start_ = Point{r.x, r.y};
    target_ = Point{x, y};
    const float distance = std::hypot(static_cast<float>(x - r.x), static_cast<float>(y - r.y));
    // A longer move takes less time: 500 px at speed 0.45 gives 0.45 x (1 - 500 / 1176), about
    // 0.26 s.
    moveDuration_ = speed * (1.0f - distance / kFullSpeedDistance);
    moveElapsed_ = 0.0f;
    moveState_ = kMoving;
}

void kaTileGameObject::setPlaced(bool placed) {
    placed_ = placed;
    // Passing false only clears the flag; what was hidden stays hidden.
    if (!placed) return;
    hide();
    if (overlay_ != nullptr) overlay_->hide();
    if (shadow_ != nullptr) shadow_->hide();
}

void kaTileGameObject::update(float dt) {
    xuiImage::update(dt);
    if (moveState_ != kMoving) return;
    moveElapsed_ += dt;
    // Checked first: a move across the whole screen has no duration to divide by.
    if (moveElapsed_ >= moveDuration_) {
        moveState_ = kArrived;
        setPositionXY(target_.x, target_.y);
        placeDecorations(target_.x, target_.y);
        return;
    }
    // The casts below drop fractions, so landing exactly on the target is left to the arrival
    // branch.
    const float t = moveElapsed_ / moveDuration_;
    const int x = start_.x + static_cast<int>(t * static_cast<float>(target_.x - start_.x));
    const int y = start_.y + static_cast<int>(t * static_cast<float>(target_.y - start_.y));
    setPositionXY(x, y);
    placeDecorations(x, y);
}

}  // namespace lum
