/*
 * Pulses the line's alpha as a series of half-second legs, each timed by the clock that the base
 * update advances.
 */
#include "scenes/kaInteractiveSet.h"

#include <algorithm>

namespace lum {

namespace {

constexpr float kPulseSeconds = 0.5f;
constexpr float kLow = 0.5f;
constexpr float kHigh = 1.0f;

}  // namespace

void kaInteractiveSet::startPulse() {
    setLineState(kPulsing);
    setFadeDuration(kPulseSeconds);
    pulseTarget_ = kLow;
    pulseStart_ = kHigh;
    setTime(0.0f);
}

void kaInteractiveSet::stopPulse() {
    setAlpha(kHigh);
    setLineState(0);
    invalidateRect(getRect(false));
}

void kaInteractiveSet::update(float dt) {
    kaEyeSpySet::update(dt);
    if (getArea() == nullptr || getLineState() != kPulsing) return;
    const float duration = getFadeDuration();
    const float p = duration > 0.0f ? std::min(getTime() / duration, 1.0f) : 1.0f;
    const float alpha = std::clamp(pulseStart_ + (pulseTarget_ - pulseStart_) * p, kLow, kHigh);
    setAlpha(alpha);
    if (getTime() >= duration) {
        setTime(0.0f);
        // Each leg starts from the alpha the last one reached: 1.0 to 0.5, then, as 0.5 is not
        // kHigh, back to 1.0. A full pulse takes about a second.
        pulseStart_ = alpha;
        pulseTarget_ = alpha != kHigh ? kHigh : kLow;
    }
    invalidateRect(getRect(false));
}

}  // namespace lum
