/*
 * Moves a found item with the pointer and settles where a press leaves it. onFound() lifts it out
 * of its container into the area and notes the way back; from then on handleEvent() reacts while
 * the state is kCarried. A hit on the end item leads to kDropped, and update() waits for the fade
 * before telling the owning set. A miss leads to kFlyingBack, and stepFlyBack() returns the item
 * to its old container and index.
 */
#include "scenes/kaInteractiveStartItem.h"

#include <algorithm>

#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaInteractiveSet.h"
#include "tree/xuiContainer.h"

namespace lum {

namespace {

constexpr float kDropFadeSeconds = 0.1f;
constexpr float kFlyBackSeconds = 0.25f;

void fadeImage(xuiImage& image, float to, float seconds) {
    image.setFadeTarget(to);
    image.setFadeDuration(seconds);
    image.setFadeElapsed(0.0f);
    image.setFadeDelay(0.0f);
}

}  // namespace

void kaInteractiveStartItem::onFound(kaEyeSpyArea* area) {
    auto* parent = dynamic_cast<xuiContainer*>(getParent());
    if (parent == nullptr || area == nullptr) return;
    // Rectangle and index must be read before moveNode(), which takes the item out of the
    // container they belong to.
    pickUp_ = getRect(false);
    setSavedPlace(parent, parent->indexOf(this));
    moveNode(this, area);
    auto* set = dynamic_cast<kaInteractiveSet*>(getOwner());
    if (set != nullptr && set->getLineState() == 0) set->startPulse();
    setAngle(0.0f);
    area_ = area;
    setItemState(kCarried);
    setScale(1.0f, 1.0f);
    carried_ = true;
    invalidateRect(getRect(false));
}

bool kaInteractiveStartItem::handleEvent(const InputEvent& event) {
    if (getItemState() == kCarried) handleCarriedEvent(event);
    return false;
}

void kaInteractiveStartItem::handleCarriedEvent(const InputEvent& event) {
    if (event.type == kInputMouseMotion) {
        const Rect r = getRect(false);
        // Centres the image on the pointer: an 80 by 60 image with the pointer at (300, 200) goes
        // to (260, 170).
        setRect(event.motion.x - static_cast<int>(getImageWidth() * 0.5),
                event.motion.y - static_cast<int>(getImageHeight() * 0.5), r.w, r.h, false);
        invalidateRect(r);
        invalidateRect(getRect(false));
    } else if (event.type == kInputButtonDown && event.button.button == 1) {
        onPress(event.button.x, event.button.y);
    }
}

void kaInteractiveStartItem::onPress(int x, int y) {
    if (isNearEndItem(x, y)) {
        fadeImage(*this, 0.0f, kDropFadeSeconds);
        setItemState(kDropped);
        setFound(true);
        // Calls the base version because the override would set kDone at once, and update() would
        // then not reach its onPieceDone() call.
        kaEyeSpyImage::setDone(true);
        if (endItem_ != nullptr) {
            endItem_->show();
            endItem_->setAlpha(0.0f);
            fadeImage(*endItem_, 1.0f, kDropFadeSeconds);
        }
        if (area_ != nullptr) area_->completeInteractivePair(this);
        return;
    }
    // The press that picked it up lands on the spot it came from.
    if (x >= pickUp_.x && x <= pickUp_.x + pickUp_.w && y >= pickUp_.y && y <= pickUp_.y + pickUp_.h) return;
    if (auto* set = dynamic_cast<kaInteractiveSet*>(getOwner())) {
        if (set->getLineState() == kaInteractiveSet::kPulsing) set->stopPulse();
    }
    if (area_ != nullptr) area_->playSound(kaEyeSpyArea::kSoundNotFound);
    const Rect r = getRect(false);
    flyFromX_ = r.x;
    flyFromY_ = r.y;
    duration_ = kFlyBackSeconds;
    elapsed_ = 0.0f;
    setItemState(kFlyingBack);
}

bool kaInteractiveStartItem::isNearEndItem(int x, int y) const {
    if (endItem_ == nullptr) return false;
    const Rect e = endItem_->getRect(false);
    // With x 100 and width 40 the hit range is 80 up to but not including 160.
    return static_cast<int>(e.x - e.w * 0.5) <= x && x < static_cast<int>(e.x + e.w * 1.5) &&
           static_cast<int>(e.y - e.h * 0.5) <= y && y < static_cast<int>(e.y + e.h * 1.5);
}

// Goes straight to kDone, without the fade and the onPieceDone() call that follow a drop.
void kaInteractiveStartItem::setDone(bool done) {
    kaEyeSpyImage::setDone(done);
    if (endItem_ != nullptr) endItem_->show();
    if (!done) return;
    setItemState(kDone);
    setFound(true);
}

void kaInteractiveStartItem::update(float dt) {
    xuiImage::update(dt);
    if (getItemState() == kDropped) {
        // The set is told only once the item has faded out; kDone below keeps it from being told
        // twice.
        if (getAlpha() > 0.0f) return;
        if (getOwner() != nullptr) getOwner()->onPieceDone();
        hide();
        setItemState(kDone);
    } else if (getItemState() == kFlyingBack) {
        stepFlyBack(dt);
    }
}

void kaInteractiveStartItem::stepFlyBack(float dt) {
    elapsed_ += dt;
    const float p = std::min(elapsed_ / duration_, 1.0f);
    const Rect r = getRect(false);
    invalidateRect(r);
    if (elapsed_ < duration_) {
        // Each position is computed from the start of the flight, so rounding does not add up.
        setRect(flyFromX_ + static_cast<int>((pickUp_.x - flyFromX_) * p),
                flyFromY_ + static_cast<int>((pickUp_.y - flyFromY_) * p), r.w, r.h, false);
        invalidateRect(getRect(false));
        return;
    }
    carried_ = false;
    setItemState(kInPlace);
    setRect(pickUp_.x, pickUp_.y, pickUp_.w, pickUp_.h, false);
    xuiContainer* home = getSavedParent();
    auto* parent = dynamic_cast<xuiContainer*>(getParent());
    if (home != nullptr && parent != nullptr) {
        std::unique_ptr<xuiControl> self = parent->removeChild(this);
        // These pointers own the item while it is between containers. If the old index is refused,
        // addChild() takes it instead, or it would be destroyed with the pointer.
        std::unique_ptr<xuiControl> refused = home->insertChild(std::move(self), getSavedIndex());
        if (refused != nullptr) home->addChild(std::move(refused));
    }
    setSavedPlace(nullptr, -1);
    invalidateRect(getRect(false));
}

}  // namespace lum
