/*
 * Steps an image's scale through a fixed number of grow and shrink phases and draws it at that
 * scale. start() resets the phase, then each advance() call moves one step until it returns true;
 * apply() is static and takes the scale from the caller.
 */
#include "minigames/picture/kaPicturePulse.h"

#include <algorithm>

#include "controls/xuiImage.h"
#include "minigames/picture/kaImageFrame.h"
#include "render/xuiTexture.h"

namespace lum {

void kaPicturePulse::start(float duration) {
    duration_ = duration > 0.0f ? duration : 0.4f;
    state_ = kGrowing;
    pulses_ = 0;
    scale_ = 1.0f;
    from_ = 1.0f;
    to_ = kPeak;
    step_ = kFirstStep;
}

// With a duration of 0.4 each phase takes four calls: the first runs 1.008, 1.037, 1.085, 1.1. The
// clamp to to_ makes the end-of-phase comparisons exact.
bool kaPicturePulse::advance() {
    const float frames = duration_ / kFrameSeconds;
    if (state_ == kGrowing) {
        scale_ = std::min(scale_ + step_, to_);
        step_ += kStepGrowth;
        if (scale_ >= to_) {
            state_ = kShrinking;
            from_ = to_;
            to_ = 1.0f;
            step_ = (1.0f - from_) / frames;
        }
        return false;
    }
    if (state_ != kShrinking) return false;
    scale_ = std::max(scale_ + step_, to_);
    step_ -= kStepGrowth;
    if (scale_ > to_) return false;
    if (++pulses_ < kPulses) {
        state_ = kGrowing;
        from_ = 1.0f;
        to_ = kPeak;
        step_ = (kPeak - from_) / frames;
        return false;
    }
    state_ = kIdle;
    return true;
}

void kaPicturePulse::apply(xuiImage& image, float scale, int x, int y) {
    image.setScale(scale, scale);
    image.setAngle(image.getAngle());
    const int w = image.getImageWidth();
    const int h = image.getImageHeight();
    if (scale == 1.0f || image.getTexture() == nullptr) {
        moveToScreen(image, x, y, w, h);
        return;
    }
    // A texture 100 wide drawn 110 wide gives dx = -5, half the growth on each side.
    const int dx = static_cast<int>((image.getTexture()->getWidth() - w) * 0.5f);
    const int dy = static_cast<int>((image.getTexture()->getHeight() - h) * 0.5f);
    moveToScreen(image, x + dx, y + dy, w, h);
}

}  // namespace lum
