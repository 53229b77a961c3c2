/*
 * Advances a button's fade by one update and returns its alpha.
 */
#include "widgets/kaButtonFade.h"

#include <algorithm>

#include "controls/xuiButton.h"

namespace lum {

std::optional<float> stepButtonFade(ButtonFade& fade, float dt) {
    if (!(fade.duration > 0.0f)) return std::nullopt;
    fade.delay -= dt;
    if (fade.delay > 0.0f) return std::nullopt;
    fade.delay = 0.0f;
    // The update that ends the delay counts in full: delay 0.1 and dt 0.25 give elapsed 0.25, not
    // 0.15.
    fade.elapsed += dt;
    if (fade.elapsed >= fade.duration) {
        fade.duration = 0.0f;
        return fade.endAlpha;
    }
    const float t = std::min(fade.elapsed / fade.duration, 1.0f);
    const float alpha = fade.startAlpha + (fade.endAlpha - fade.startAlpha) * t;
    // Rounding must not carry it past either end.
    return std::clamp(alpha, std::min(fade.startAlpha, fade.endAlpha), std::max(fade.startAlpha, fade.endAlpha));
}

}  // namespace lum
