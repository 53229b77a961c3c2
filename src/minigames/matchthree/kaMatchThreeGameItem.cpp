/*
 * Moves one board item through a small state machine: the start methods record a target or a start
 * point and a state, and update() carries that state on by one step per call. Drops, falls and
 * shrinking advance by a set amount per update, while swaps and hints run on seconds summed from
 * dt. Swap and fall link the item to its new tile at once, before the picture has moved. Which
 * picture is showing is told by comparing the texture pointer with the item's own three copies,
 * and an armed item holds on to its bomb.
 */
#include "minigames/matchthree/kaMatchThreeGameItem.h"

#include <algorithm>

#include "driver/DisplayDriver.h"
#include "minigames/matchthree/kaMatchThreeGameTile.h"

namespace lum {

namespace {

// An item stands 7 px up and left of its cell, plus its type's offset.
constexpr int kCellInset = 7;
// Drop-ins start this far above the cell's top.
constexpr int kDropHeight = 533;
// Pixels per update, not per second; kFallAcceleration is added after each step. A drop-in covers
// 526 px: steps of 33.5, 33.77, 34.04 and so on pass that total on the 15th update.
constexpr float kDropSpeed = 33.5f;
constexpr float kFallSpeed = 35.0f;
constexpr float kFallAcceleration = 0.27f;
constexpr float kSwapSeconds = 0.25f;
constexpr float kDropSeconds = 0.25f;
constexpr float kFallSeconds = 0.2f;
constexpr float kHintSeconds = 10.0f;
constexpr int kBounce = 2;
constexpr float kVanishFloor = 0.1f;
constexpr float kFastShrink = 0.1f;
constexpr float kSlowShrink = 0.085f;
constexpr float kShrinkGrowth = 0.0025f;
// The hover box leaves out the item's shadow at the right and bottom.
constexpr int kHoverInsetLeftTop = 7;
constexpr int kHoverInsetRightBottom = 20;

}  // namespace

kaMatchThreeGameItem::kaMatchThreeGameItem(const xuiTexture* still, const xuiTexture* animated, const xuiTexture* bomb)
    : xuiImage(kKindMatchThreeItem), still_(still), animated_(animated), bomb_(bomb) {
    setTexture(still_.texture());
}

kaMatchThreeGameItem::~kaMatchThreeGameItem() {
    // The tile may already hold another item that moved in, and that link has to survive this
    // item's end.
    if (tile_ != nullptr && tile_->getItem() == this) tile_->setItem(nullptr);
}

bool kaMatchThreeGameItem::isKindOf(int kind) const {
    return kind == kKindMatchThreeItem || kind == kNodeImage || kind == kNodeControl;
}

void kaMatchThreeGameItem::aimAt(kaMatchThreeGameTile* tile) {
    Rect cell = tile->getRect(false);
    targetX_ = cell.x + ox_ - kCellInset;
    targetY_ = cell.y + oy_ - kCellInset;
}

// The tile left behind is not told: it goes on naming this item until another item links to it or
// setItem() changes it. In a swap, the two items' calls settle both tiles.
void kaMatchThreeGameItem::link(kaMatchThreeGameTile* tile) {
    tile_ = tile;
    tile->setItem(this);
}

void kaMatchThreeGameItem::startSwapMove(kaMatchThreeGameTile* tile) {
    if (tile == nullptr) return;
    Rect r = getRect(false);
    startX_ = r.x;
    startY_ = r.y;
    aimAt(tile);
    link(tile);
    showStaticTexture();
    duration_ = kSwapSeconds;
    state_ = kSwapMove;
    timer_ = 0.0f;
}

void kaMatchThreeGameItem::startDropIn(kaMatchThreeGameTile* tile) {
    if (tile == nullptr) return;
    aimAt(tile);
    exactX_ = static_cast<float>(targetX_);
    exactY_ = static_cast<float>(tile->getRect(false).y + oy_ - kDropHeight);
    horizontalSpeed_ = 0.0f;
    fallSpeed_ = kDropSpeed;
    showStaticTexture();
    duration_ = kDropSeconds;
    state_ = kDropIn;
    timer_ = 0.0f;
}

void kaMatchThreeGameItem::startFall(kaMatchThreeGameTile* tile) {
    if (tile == nullptr) return;
    aimAt(tile);
    Rect r = getRect(false);
    exactX_ = static_cast<float>(r.x);
    exactY_ = static_cast<float>(r.y);
    horizontalSpeed_ = 0.0f;
    fallSpeed_ = kFallSpeed;
    // Must come before link(), which overwrites tile_ and with it the item's record of the tile it
    // leaves.
    if (tile_ != nullptr && tile_ != tile) tile_->exchangePowerUps(*tile);
    link(tile);
    showStaticTexture();
    duration_ = kFallSeconds;
    state_ = kFall;
    timer_ = 0.0f;
}

void kaMatchThreeGameItem::startVanish(bool fast) {
    Rect r = getRect(false);
    startX_ = r.x;
    startY_ = r.y;
    scaleFloor_ = kVanishFloor;
    shrinkStep_ = fast ? kFastShrink : kSlowShrink;
    // The shrunk copy is made of the whole texture: the animation strip of a
    // hovered item would shrink as a strip of all its frames.
    if (getTexture() == animated_.texture()) showStaticTexture();
    state_ = kVanishStart;
}

void kaMatchThreeGameItem::startHint() {
    // An armed item, or one still showing the bomb, enters the hint state too, but keeps its
    // picture.
    if (!armed_ && getTexture() != bomb_.texture()) {
        setTexture(animated_.texture());
        restartAnimation();
    }
    state_ = kHint;
    duration_ = kHintSeconds;
    timer_ = 0.0f;
}

void kaMatchThreeGameItem::clearHint() {
    if (state_ != kHint) return;
    showStaticTexture();
    state_ = kIdle;
}

void kaMatchThreeGameItem::restartAnimation() {
    setCurrentFrame(0);
    setFrameElapsed(0.0f);
    setReverse(false);
}

void kaMatchThreeGameItem::showStaticTexture() {
    if (armed_) return;
    // The idle state calls this on each update without the mouse over the item, so a still picture
    // is left as it is instead of being restarted.
    if (getTexture() != animated_.texture() && getTexture() != bomb_.texture()) return;
    setTexture(still_.texture());
    restartAnimation();
}

void kaMatchThreeGameItem::showAnimatedTexture() {
    // Called every frame while hovered: restarting a running animation would
    // hold it on its first frame.
    if (armed_ || getTexture() == bomb_.texture() || getTexture() == animated_.texture()) return;
    setTexture(animated_.texture());
    restartAnimation();
}

// From here on the hover, hint and move code leaves the texture alone, because
// showStaticTexture(), showAnimatedTexture() and startHint() all test armed_ first.
void kaMatchThreeGameItem::arm() {
    armed_ = true;
    setTexture(bomb_.texture());
    restartAnimation();
}

bool kaMatchThreeGameItem::mouseOver() {
    int x = 0;
    int y = 0;
    driverCall(&DisplayDriver::getMouseState, &x, &y);
    Rect r = getRect(true);
    // The right and bottom limits are exclusive: an item 100 px wide at x = 50 reacts from 57 to
    // 129.
    return x >= r.x + kHoverInsetLeftTop && x < r.x + r.w - kHoverInsetRightBottom && y >= r.y + kHoverInsetLeftTop &&
           y < r.y + r.h - kHoverInsetRightBottom;
}

void kaMatchThreeGameItem::moveTo(int x, int y) {
    setPositionXY(x, y);
    invalidateRect(getRect(false));
}

void kaMatchThreeGameItem::stepDrop() {
    // The fractions are kept in exactX_ and exactY_; the integer position alone would lose the
    // 0.27 px gained per step.
    exactX_ += horizontalSpeed_;
    exactY_ += fallSpeed_;
    fallSpeed_ += kFallAcceleration;
    moveTo(static_cast<int>(exactX_), static_cast<int>(exactY_));
    // The end is judged by position, not by the timer. An overshoot is put right within the same
    // update, then kLanding lifts the item 2 px and kLandingBack sets it down, one update each.
    if (exactY_ < static_cast<float>(targetY_)) return;
    showStaticTexture();
    moveTo(targetX_, targetY_);
    state_ = kLanding;
}

void kaMatchThreeGameItem::stepSwap() {
    // Setting the target outright makes the end exact, since the timer rarely meets the duration.
    // Before that, a move from x = 100 to 180 with 0.04 s gone has t = 0.16 and stands at 112, the
    // fraction cut off.
    if (timer_ >= duration_) {
        showStaticTexture();
        moveTo(targetX_, targetY_);
        state_ = kIdle;
        return;
    }
    const float t = timer_ / duration_;
    moveTo(static_cast<int>(startX_ + (targetX_ - startX_) * t), static_cast<int>(startY_ + (targetY_ - startY_) * t));
}

void kaMatchThreeGameItem::stepVanish() {
    scale_ = std::max(scale_ - shrinkStep_, scaleFloor_);
    // Growing the step after use speeds up the shrinking: the slow one runs 1, 0.915, 0.8275 and
    // is held at the floor on its tenth step.
    shrinkStep_ += kShrinkGrowth;
    if (scale_ <= scaleFloor_) {
        hide();
        scale_ = scaleFloor_;
        // The tile's isReadyForRemoval() waits for this state.
        state_ = kVanished;
        scaleFloor_ = 1.0f;
    }
    setScale(scale_, scale_);
    setAngle(getAngle());
    if (scale_ != 1.0f && getTexture() != nullptr) {
        const float fw = static_cast<float>(getFrameWidth());
        const float fh = static_cast<float>(getFrameHeight());
        // Measured from the corner saved by startVanish(), so the shifts do not add up: an 80 px
        // frame at scale 0.5 stands 20 px right of startX_.
        setRect(static_cast<int>(startX_ + (fw - fw * scale_) / 2.0f),
                static_cast<int>(startY_ + (fh - fh * scale_) / 2.0f), getImageWidth(), getImageHeight(), true);
    }
    invalidateRect(getRect(false));
}

void kaMatchThreeGameItem::update(float dt) {
    xuiImage::update(dt);
    timer_ += dt;
    switch (state_) {
    case kIdle:
        if (mouseOver())
            showAnimatedTexture();
        else
            showStaticTexture();
        break;
    case kHint:
        if (mouseOver()) {
            // The animated picture stays on, and the idle state lets it run without a restart
            // while the mouse remains.
            state_ = kIdle;
        } else if (timer_ >= duration_) {
            showStaticTexture();
            state_ = kIdle;
        }
        break;
    case kDropIn:
    case kFall: stepDrop(); break;
    case kLanding:
        moveTo(targetX_, targetY_ - kBounce);
        state_ = kLandingBack;
        break;
    case kLandingBack:
        moveTo(targetX_, targetY_);
        state_ = kIdle;
        break;
    case kSwapMove: stepSwap(); break;
    // One update passes at full size, so a fast vanish ends on the tenth update after its start.
    case kVanishStart: state_ = kVanishing; break;
    case kVanishing: stepVanish(); break;
    default: break;  // tutorial highlight and vanished: the board acts
    }
}

}  // namespace lum
