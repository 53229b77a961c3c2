#pragma once
// One update of the linear alpha fade that game buttons run through the
// engine button's fade fields: the delay counts down first; then the alpha
// moves from the start to the end alpha in proportion to the time elapsed,
// and is the end alpha exactly in the update whose elapsed time reaches the
// duration, which ends the fade (duration 0).
#include <optional>

namespace lum {

struct ButtonFade;

// The alpha of this update; none when no fade runs or its delay isn't over.
std::optional<float> stepButtonFade(ButtonFade& fade, float dt);

}  // namespace lum
