/*
 * Hides the ended animation and flags it for the area's later sweep.
 */
#include "scenes/kaEyeSpyAnimation.h"

namespace lum {

void kaEyeSpyAnimation::onAnimationEnd() {
    hide();
    finished_ = true;
}

}  // namespace lum
