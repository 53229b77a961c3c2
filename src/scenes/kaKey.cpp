/*
 * Plays the collection of a key from the press to onCollected(). pick() moves it into the area and
 * starts the pulse; update() then grows and shrinks it twice and flies it to target_ while it
 * fades out. The pulse advances by a step per update, while the flight runs on elapsed_. startX_
 * and startY_, taken at the press, anchor both. restoreParent() undoes the move into the area.
 */
#include "scenes/kaKey.h"

#include <algorithm>

#include "render/xuiTexture.h"
#include "scenes/kaEyeSpyArea.h"
#include "tree/xuiContainer.h"

namespace lum {

namespace {

constexpr float kPulseSeconds = 0.4f;
constexpr float kFlightSeconds = 0.85f;
constexpr float kPulseScale = 1.25f;
constexpr float kFirstStep = 1.0f / 48.0f;
// Added to the step at each update, so the pulse gathers speed: from scale 1 the first growth runs
// 1.02, 1.06, 1.12, 1.20 and is capped at 1.25 on the fifth update.
constexpr float kAcceleration = 0.02f;
constexpr float kFrameSeconds = 0.031f;
constexpr float kMaxFlightScale = 5.0f;

}  // namespace

bool kaKey::isPickingPress(const InputEvent& event) {
    return event.type == kInputButtonDown && event.button.button == 1 && state_ == kWaiting &&
           hitTest(event.button.x, event.button.y, false);
}

bool kaKey::handleEvent(const InputEvent& event) {
    if (!isPickingPress(event)) return false;
    pick();
    invalidateRect(getRect(false));
    return true;
}

void kaKey::pick() {
    elapsed_ = 0.0f;
    duration_ = kPulseSeconds;
    picked_ = true;
    scaleFrom_ = 1.0f;
    state_ = kGrowing;
    scaleTarget_ = kPulseScale;
    alphaFrom_ = 1.0f;
    alphaTo_ = 0.0f;
    pulseCount_ = 0;
    scaleStep_ = kFirstStep;
    // Must be read before the pulse shifts the rectangle, as both animations are measured from it.
    const Rect r = getRect(false);
    startX_ = r.x;
    startY_ = r.y;
    // Without an area there is nowhere to put it on top: it pulses and flies
    // from where it is rather than leaving the tree.
    auto* parent = dynamic_cast<xuiContainer*>(getParent());
    if (parent == nullptr || area_ == nullptr) return;
    savedParent_ = parent;
    savedIndex_ = parent->indexOf(this);
    moveNode(this, area_);
    area_->playSuccessAnimation(r);
}

void kaKey::restoreParent() {
    if (savedParent_ == nullptr) return;
    if (auto* parent = dynamic_cast<xuiContainer*>(getParent())) {
        std::unique_ptr<xuiControl> self = parent->removeChild(this);
        std::unique_ptr<xuiControl> refused = savedParent_->insertChild(std::move(self), savedIndex_);
        // A refused key comes back here and would be destroyed with the pointer if addChild() did
        // not take it.
        if (refused != nullptr) savedParent_->addChild(std::move(refused));
    }
    savedParent_ = nullptr;
}

void kaKey::update(float dt) {
    xuiImage::update(dt);
    if (!picked_) return;
    elapsed_ += dt;
    switch (state_) {
    case kGrowing:
        stepGrowing();
        applyPulseScale();
        break;
    case kShrinking:
        stepShrinking();
        // The step that ends the second pulse has already changed the state, and scaling from then
        // on belongs to stepFlight().
        if (state_ != kFlying) applyPulseScale();
        break;
    case kFlying: stepFlight(); break;
    default: return;
    }
    invalidateRect(getRect(false));
}

void kaKey::stepGrowing() {
    scale_ = std::min(scale_ + scaleStep_, scaleTarget_);
    scaleStep_ += kAcceleration;
    if (scale_ < scaleTarget_) return;
    elapsed_ = 0.0f;
    state_ = kShrinking;
    scale_ = scaleFrom_ = scaleTarget_;
    scaleTarget_ = 1.0f;
    // Negative: -0.25 over 0.4 / 0.031, about 13 steps, gives -0.019 for the first update.
    scaleStep_ = (1.0f - scaleFrom_) / (duration_ / kFrameSeconds);
}

void kaKey::stepShrinking() {
    scale_ = std::max(scale_ + scaleStep_, scaleTarget_);
    scaleStep_ -= kAcceleration;
    if (scale_ > scaleTarget_) return;
    ++pulseCount_;
    scale_ = scaleFrom_ = 1.0f;
    if (pulseCount_ < 2) {
        state_ = kGrowing;
        scaleTarget_ = kPulseScale;
        scaleStep_ = (kPulseScale - 1.0f) / (duration_ / kFrameSeconds);
        return;
    }
    state_ = kFlying;
    elapsed_ = 0.0f;
    duration_ = kFlightSeconds;
    // The size it shows now, so it lands at the target's size.
    const int w = std::max(getImageWidth(), 1);
    // At least 1, so an image without size cannot cause a division by zero.
    const int h = std::max(getImageHeight(), 1);
    targetScaleX_ = static_cast<float>(target_.w) / static_cast<float>(w);
    targetScaleY_ = static_cast<float>(target_.h) / static_cast<float>(h);
}

void kaKey::applyPulseScale() {
    setScale(scale_, scale_);
    setAngle(0.0f);
    xuiTexture* texture = getTexture();
    if (scale_ == 1.0f || texture == nullptr) return;
    const int w = getImageWidth();
    const int h = getImageHeight();
    // Keeps the centre in place: a texture 100 wide shown 120 wide starts 10 to the left of
    // startX_.
    setRect(startX_ + static_cast<int>((texture->getWidth() - w) * 0.5),
            startY_ + static_cast<int>((texture->getHeight() - h) * 0.5), w, h, false);
}

void kaKey::stepFlight() {
    const float p = std::min(elapsed_ / duration_, 1.0f);
    const int x = startX_ + static_cast<int>((target_.x - startX_) * p);
    const int y = startY_ + static_cast<int>((target_.y - startY_) * p);
    setScale(std::clamp(scaleFrom_ + p * (targetScaleX_ - scaleFrom_), 0.0f, kMaxFlightScale),
             std::clamp(scaleFrom_ + p * (targetScaleY_ - scaleFrom_), 0.0f, kMaxFlightScale));
    setAngle(0.0f);
    setRect(x, y, getImageWidth(), getImageHeight(), false);
    setAlpha(std::clamp(alphaFrom_ + (alphaTo_ - alphaFrom_) * p, 0.0f, 1.0f));
    if (elapsed_ < duration_) return;
    hide();
    state_ = kCollected;
    // update() still redraws the key after this returns, so onCollected() must not destroy it.
    onCollected();
}

}  // namespace lum
