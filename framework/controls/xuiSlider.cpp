/*
 * Keeps a slider's integer value and its knob's pixel position in step, converting in both
 * directions. Setting a value from code places the knob, while dragging goes the other way: the
 * pointer gives a knob position and the value is worked out from it. The mouse handler drives the
 * knob state, which selects the texture that is drawn and whose size forms the area that can be
 * grabbed. Only the drag path calls onValueChanged; setValue just stores, places the knob and
 * redraws.
 */
#include "controls/xuiSlider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Numbers.h"
#include "render/RenderContext.h"
#include "audio/xuiSFX.h"
#include "render/xuiTexture.h"

namespace lum {

// Halves go up only for positive input: 2.5 gives 3, but -1.7 gives -1, because the remainder
// after truncation is then negative and never reaches 0.5.
int xuiSlider::roundHalfUp(float x) {
    const double whole = std::trunc(x);
    return clampedToInt(x - whole >= 0.5 ? whole + 1 : whole);
}

// Subtracts in 64 bits, since max_ - min_ can overflow an int.
float xuiSlider::rangeSpan() const { return static_cast<float>(int64_t{max_} - min_); }

xuiTexture* xuiSlider::getKnobTexture(int knobState) const {
    return validKnobState(knobState) ? knobs_[knobState] : nullptr;
}

void xuiSlider::setKnobTexture(int knobState, xuiTexture* texture) {
    if (validKnobState(knobState)) knobs_[knobState] = texture;
}

int xuiSlider::knobWidth(int knobState) const {
    xuiTexture* knob = getKnobTexture(knobState);
    return knob != nullptr ? knob->getWidth() : 0;
}

// Measured with the dragging knob's width whatever the current state, so the travel is that of the
// knob shown during a drag.
int xuiSlider::span() const {
    const int back = back_ != nullptr ? back_->getWidth() : 0;
    return back - knobWidth(kKnobDragging);
}

// An empty or inverted range gives min_; std::clamp needs its bounds in order.
int xuiSlider::clampValue(int v) const { return max_ > min_ ? std::clamp(v, min_, max_) : min_; }

void xuiSlider::setValue(int v) {
    v = clampValue(v);
    if (rangeValid()) {
        const int back = back_ != nullptr ? back_->getWidth() : 0;
        // Pixels per unit of value: a 110 pixel back, a 10 pixel knob and a range of 0..50 give 2,
        // so value 20 puts the knob at 40.
        const float perStep = static_cast<float>(back - knobWidth(knobState_)) / rangeSpan();
        knobPosition_ = roundHalfUp(static_cast<float>(int64_t{v} - min_) * perStep);
    } else {
        knobPosition_ = 0;
    }
    value_ = v;
    invalidate();
}

Rect xuiSlider::getKnobRect() {
    const Rect r = getRect(false);
    xuiTexture* knob = getKnobTexture(knobState_);
    if (knob == nullptr) return Rect{r.x + knobPosition_, r.y, 0, 0};
    return Rect{r.x + knobPosition_, r.y, knob->getWidth(), knob->getHeight()};
}

void xuiSlider::render(RenderContext& ctx) {
    const Rect r = getRect(false);
    if (back_ != nullptr) ctx.drawTexture(Rect{0, 0, r.w, r.h}, back_, r.x + backOffset_.x, r.y + backOffset_.y);
    xuiTexture* knob = getKnobTexture(knobState_);
    if (knob != nullptr) {
        const Rect k = getKnobRect();
        ctx.drawTexture(Rect{0, 0, k.w, k.h}, knob, k.x + knobOffset_.x, k.y + knobOffset_.y);
    }
}

void xuiSlider::setKnobState(int s) {
    if (s == knobState_) return;
    knobState_ = s;
    invalidate();
}

void xuiSlider::drag(int pointerX) {
    if (!rangeValid()) {
        // No travel to move along: the knob stays put and so does the value.
        knobPosition_ = 0;
        onValueChanged();
        return;
    }
    // The range may span more than an int: it is worked out in 64 bits and
    // in floats, and every result is clamped before it becomes an int.
    const int travel = span();
    const float range = rangeSpan();
    const int u = pointerX - grabOffset_ - getRect(false).x;
    if (mode_ == kSliderDiscrete) {
        const float step = static_cast<float>(travel) / range;
        // Snaps to the nearest whole value, then places the knob on it. With travel 100 and range
        // 0..4 a step is 25 pixels: u = 40 is 1.6 steps, so w is 2 and the knob jumps to 50.
        const int w = clampValue(clampedToInt(static_cast<double>(min_) + roundHalfUp(static_cast<float>(u) / step)));
        knobPosition_ = roundHalfUp(static_cast<float>(int64_t{w} - min_) * step);
    } else {
        knobPosition_ = std::clamp(u, 0, travel);
    }
    // Both modes read the value back from the knob's position, so in the continuous mode a pixel
    // is the finest step: travel 100 over 0..1000 moves the value by 10 a pixel.
    value_ = clampValue(
        roundHalfUp(static_cast<float>(knobPosition_) / static_cast<float>(travel) * range + static_cast<float>(min_)));
    onValueChanged();
}

bool xuiSlider::handleEvent(const InputEvent& event) {
    const Rect k = getKnobRect();
    switch (event.type) {
    case kInputMouseMotion:
        // 1. A drag follows the pointer wherever it goes, buttons or not.
        if (knobState_ == kKnobDragging) {
            drag(event.motion.x);
            invalidate();
            return true;
        }
        // 2. Hovering over the knob.
        if (k.contains(event.motion.x, event.motion.y)) {
            setKnobState(kKnobHover);
            invalidate();
            return true;
        }
        setKnobState(kKnobNormal);
        return false;
    case kInputButtonDown:
        // 3. Only a press on the knob itself starts a drag.
        if (event.button.button != 1 || !k.contains(event.button.x, event.button.y)) return false;
        setKnobState(kKnobDragging);
        // Remembers where on the knob it was gripped; drag subtracts this, so the knob doesn't
        // jump its left edge to the pointer.
        grabOffset_ = event.button.x - k.x;
        if (knobSound_ != nullptr) knobSound_->play();
        invalidate();
        return true;
    case kInputButtonUp:
        // 4. The drag's end, wherever the pointer is.
        if (event.button.button != 1 || knobState_ != kKnobDragging) return false;
        setKnobState(k.contains(event.button.x, event.button.y) ? kKnobHover : kKnobNormal);
        invalidate();
        return true;
    default: return false;
    }
}

}  // namespace lum
