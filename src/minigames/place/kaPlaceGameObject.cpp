/*
 * Implements the movable copy: its scale, its carrying and its flight back to the tray. The game
 * gives it a source, a home and a slot; place() ends its work by showing the source, while
 * returnToTray() only records the start of a flight that update() then carries out frame by frame.
 */
#include "minigames/place/kaPlaceGameObject.h"

#include <algorithm>

#include "minigames/picture/kaImageFrame.h"
#include "tree/xuiContainer.h"

namespace lum {

kaPlaceGameObject::kaPlaceGameObject(const kaPlaceGameObject& other)
    : xuiImage(other),
      placed_(other.placed_),
      moving_(other.moving_),
      side_(other.side_),
      moveDuration_(other.moveDuration_),
      moveElapsed_(other.moveElapsed_),
      scale_(other.scale_),
      scaleFrom_(other.scaleFrom_),
      scaleTo_(other.scaleTo_),
      source_(other.source_) {}

void kaPlaceGameObject::applyScale(float scale) {
    scale_ = scale;
    setScale(scale, scale);
    setAngle(getAngle());
}

void kaPlaceGameObject::setTrayScale(float scale) {
    scaleTo_ = scale;
    applyScale(scale);
}

void kaPlaceGameObject::rememberHome() {
    if (source_ != nullptr) home_ = source_->getRect(true);
}

void kaPlaceGameObject::moveToSlot(int x, int y) {
    traySlot_ = Point{x, y};
    moveToScreen(*this, x, y, getImageWidth(), getImageHeight());
}

void kaPlaceGameObject::pickUp() {
    applyScale(1.0f);
    const Rect r = getRect(true);
    moveToScreen(*this, r.x, r.y, imageFrameWidth(*this), imageFrameHeight(*this));
    // Moved to the front of its siblings, so that it isn't covered by them while carried.
    if (auto* parent = dynamic_cast<xuiContainer*>(getParent())) parent->bringToFront(parent->indexOf(this));
}

void kaPlaceGameObject::carryTo(int x, int y) {
    const int w = imageFrameWidth(*this);
    const int h = imageFrameHeight(*this);
    moveToScreen(*this, static_cast<int>(x - w * 0.5f), static_cast<int>(y - h * 0.5f), w, h);
}

// Stopping the flight first keeps update() from pulling the copy away from home again.
void kaPlaceGameObject::place() {
    moving_ = 0;
    moveToScreen(*this, home_.x, home_.y, home_.w, home_.h);
    placed_ = true;
    hide();
    if (source_ != nullptr) source_->show();
}

void kaPlaceGameObject::returnToTray() {
    const Rect r = getRect(true);
    moveStart_ = Point{r.x, r.y};
    moveElapsed_ = 0.0f;
    moveDuration_ = kReturnSeconds;
    // pickUp() has set the copy to full size, so the shrinking starts from 1.
    scaleFrom_ = 1.0f;
    moving_ = 1;
}

// Halfway through the 0.5 seconds, with a tray scale of 0.6, the scale is 0.8 and the copy is
// midway. t stops at 1, so a long frame lands exactly on the slot. The slot is read on every call,
// so a row laid out again during the flight redirects it.
void kaPlaceGameObject::update(float dt) {
    xuiImage::update(dt);
    if (moving_ == 0) return;
    moveElapsed_ += dt;
    const float t = moveDuration_ > 0.0f ? std::min(moveElapsed_ / moveDuration_, 1.0f) : 1.0f;
    applyScale(std::clamp(scaleFrom_ + t * (scaleTo_ - scaleFrom_), 0.0f, 1.0f));
    const int x = static_cast<int>(moveStart_.x + t * (traySlot_.x - moveStart_.x));
    const int y = static_cast<int>(moveStart_.y + t * (traySlot_.y - moveStart_.y));
    moveToScreen(*this, x, y, getImageWidth(), getImageHeight());
    if (moveElapsed_ >= moveDuration_) moving_ = 0;
}

}  // namespace lum
