#include "widgets/kaSlider.h"

#include <cstdint>

#include "Audio.h"
#include "application/kaNodeKinds.h"

namespace lum {

kaSlider::kaSlider() : xuiSlider(kKindSlider) {}

bool kaSlider::isKindOf(int kind) const { return kind == kKindSlider || kind == kNodeSlider || kind == kNodeControl; }

void kaSlider::onValueChanged() {
    if (options_ == nullptr) return;
    if (kind_ != kMusic) kind_ = kEffects;
    const uint32_t option = kind_ == kMusic ? kAudioConfigStreamVolume : kAudioConfigSampleVolume;
    // The layer reads the int back from the unsigned and clamps it to 0..100.
    BASS_SetConfig(option, static_cast<uint32_t>(getValue()));
}

}  // namespace lum
