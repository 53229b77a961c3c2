/*
 * Plays the farewell of a found piece. onFound() notes the piece's rectangle, parent and index and
 * moves it into the area; update() then steps it through two pulses and a shrink to nothing, and
 * finish() hides it, returns it to its parent and informs its set. resetFound() takes a found
 * piece back to its idle state, even in the middle of the animation. A non-null savedParent_ means
 * that the piece still has to go back.
 */
#include "scenes/kaEyeSpyImage.h"

#include <algorithm>

#include "render/xuiTexture.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpySet.h"
#include "tree/xuiContainer.h"

namespace lum {

namespace {

constexpr float kPulseSeconds = 0.2f;
constexpr float kVanishSeconds = 0.5f;
constexpr float kPulseScale = 1.4f;
constexpr float kFrameSeconds = 0.04f;
constexpr float kAcceleration = 0.001f;

}  // namespace

void kaEyeSpyImage::onFound(kaEyeSpyArea* area) {
    auto* parent = dynamic_cast<xuiContainer*>(getParent());
    if (parent == nullptr || area == nullptr) return;
    // Rectangle, parent and index must be taken before moveNode(), which puts the piece under
    // another parent.
    home_ = getRect(false);
    savedParent_ = parent;
    savedIndex_ = parent->indexOf(this);
    moveNode(this, area);
    elapsed_ = 0.0f;
    // Set anew for each find, since the vanishing of an earlier one leaves duration_ at 0.5.
    duration_ = kPulseSeconds;
    found_ = true;
    scaleFrom_ = 1.0f;
    phase_ = kGrowing;
    pulseCount_ = 0;
    scaleTarget_ = kPulseScale;
    // 0.4 / (0.2 / 0.04) gives a first step of 0.08. As stepGrowing() adds 0.001 each time, the
    // scale runs 1.08, 1.161, 1.243, 1.326 and is capped at 1.4 on the fifth update.
    scaleStep_ = (kPulseScale - 1.0f) / (kPulseSeconds / kFrameSeconds);
    angle_ = 0.0f;
    scale_ = 1.0f;
    invalidateRect(getRect(false));
}

void kaEyeSpyImage::update(float dt) {
    xuiImage::update(dt);
    if (!found_ || done_) return;
    elapsed_ += dt;
    bool ended = false;
    switch (phase_) {
    case kGrowing: stepGrowing(); break;
    case kShrinking: stepShrinking(); break;
    case kVanishing: ended = stepVanishing(); break;
    default: return;
    }
    if (ended) {
        finish();
        return;
    }
    applyScale();
}

void kaEyeSpyImage::stepGrowing() {
    scale_ = std::min(scale_ + scaleStep_, scaleTarget_);
    scaleStep_ += kAcceleration;
    if (scale_ < scaleTarget_) return;
    phase_ = kShrinking;
    elapsed_ = 0.0f;
    scale_ = scaleFrom_ = scaleTarget_;
    scaleTarget_ = 1.0f;
    scaleStep_ = (1.0f - scaleFrom_) / (duration_ / kFrameSeconds);
}

void kaEyeSpyImage::stepShrinking() {
    scale_ = std::max(scale_ + scaleStep_, scaleTarget_);
    scaleStep_ -= kAcceleration;
    if (scale_ > scaleTarget_) return;
    ++pulseCount_;
    scale_ = scaleFrom_ = 1.0f;
    elapsed_ = 0.0f;
    if (pulseCount_ < 2) {
        phase_ = kGrowing;
        scaleTarget_ = kPulseScale;
        scaleStep_ = (kPulseScale - 1.0f) / (duration_ / kFrameSeconds);
        return;
    }
    // scaleFrom_ is 1 and elapsed_ is 0 at this point, so after 0.25 of the 0.5 seconds the scale
    // is 0.5.
    phase_ = kVanishing;
    duration_ = kVanishSeconds;
    scaleTarget_ = 0.0f;
}

bool kaEyeSpyImage::stepVanishing() {
    const float p = std::min(elapsed_ / duration_, 1.0f);
    scale_ = std::clamp(scaleFrom_ + (scaleTarget_ - scaleFrom_) * p, 0.0f, 1.0f);
    return elapsed_ >= duration_ || scale_ <= 0.0f;
}

void kaEyeSpyImage::applyScale() {
    setScale(scale_, scale_);
    setAngle(angle_);
    // Centred on its home; a piece without a texture has no size to centre.
    xuiTexture* texture = getTexture();
    if (scale_ == 1.0f || texture == nullptr) return;
    const int w = getImageWidth();
    const int h = getImageHeight();
    // Example: a texture 50 wide drawn 70 wide moves left by 10, as (50 - 70) * 0.5 is -10.
    setRect(home_.x + static_cast<int>((texture->getWidth() - w) * 0.5),
            home_.y + static_cast<int>((texture->getHeight() - h) * 0.5), w, h, false);
}

void kaEyeSpyImage::finish() {
    hide();
    restoreParent();
    // Set before the owner is told, so that a set asking isDone() during the call counts this
    // piece too.
    done_ = true;
    if (owner_ != nullptr) owner_->onPieceDone();
}

void kaEyeSpyImage::restoreParent() {
    if (savedParent_ == nullptr) return;
    moveNode(this, savedParent_);
    savedParent_ = nullptr;
}

void kaEyeSpyImage::resetFound() {
    if (!found_) return;
    // A piece still animating is in the area: first back home.
    restoreParent();
    phase_ = kIdle;
    scale_ = 1.0f;
    angle_ = 0.0f;
    setScale(1.0f, 1.0f);
    setAngle(0.0f);
    // The animation shrank the rect: the whole home rect comes back.
    setRect(home_.x, home_.y, home_.w, home_.h, false);
    found_ = false;
    done_ = false;
    if (auto* parent = dynamic_cast<xuiContainer*>(getParent())) {
        // self owns the piece while it is outside the tree. An index the parent refuses hands the
        // piece back, and it is then added at the end instead of being destroyed.
        std::unique_ptr<xuiControl> self = parent->removeChild(this);
        std::unique_ptr<xuiControl> refused = parent->insertChild(std::move(self), savedIndex_);
        if (refused != nullptr) parent->addChild(std::move(refused));
    }
    setFlagBits(kNodeUpdate | kNodeRender, true);
}

}  // namespace lum
