#pragma once
// The list line of an interactive pair. While its start item is carried the
// line pulses between full and half alpha every 0.5 s (line state 7).
#include "scenes/kaEyeSpySet.h"

namespace lum {

class kaInteractiveSet : public kaEyeSpySet {
public:
    static constexpr int kPulsing = 7;

    kaInteractiveSet() : kaEyeSpySet(kKindInteractiveSet) {}

    bool isKindOf(int kind) const override { return kind == kKindInteractiveSet || engineIsKindOf(kNodeControl, kind); }
    void update(float dt) override;

    // From full alpha down to half, starting now.
    void startPulse();
    // Back to full alpha and resting.
    void stopPulse();

private:
    float pulseTarget_ = 0.5f;
    float pulseStart_ = 1.0f;
};

}  // namespace lum
