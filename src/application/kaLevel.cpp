/*
 * Stores a level's scenes and keeps its object count in step.
 */
#include "application/kaLevel.h"

#include <utility>

#include "application/kaNodeKinds.h"

namespace lum {

kaLevel::kaLevel() : xuiControl(kKindLevel) {}

bool kaLevel::isKindOf(int kind) const { return kind == kKindLevel || kind == kNodeControl; }

void kaLevel::setScenes(std::vector<std::wstring> scenes) {
    scenes_ = std::move(scenes);
    // Three scenes give 30; an empty list gives 0, not the default 10.
    objects = kObjectsPerScene * static_cast<int>(scenes_.size());
}

}  // namespace lum
