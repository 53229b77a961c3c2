#pragma once
// Starts an image's alpha fade from where it stands to target over seconds,
// with no delay: the engine image runs it in its updates.
#include "controls/xuiImage.h"

namespace lum {

inline void fadeImageTo(xuiImage& image, float target, float seconds) {
    image.setFadeTarget(target);
    image.setFadeElapsed(0.0f);
    image.setFadeDelay(0.0f);
    image.setFadeDuration(seconds);
}

}  // namespace lum
