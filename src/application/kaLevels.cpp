/*
 * Steps through and searches a catalogue by child index; each lookup goes through levelAt, which
 * gives null for a child that is no level.
 */
#include "application/kaLevels.h"

#include "application/kaLevel.h"
#include "application/kaNodeKinds.h"

namespace lum {

kaLevels::kaLevels() : xuiContainer(kKindLevels) {}

bool kaLevels::isKindOf(int kind) const {
    return kind == kKindLevels || (kind != kNodeControl && engineIsKindOf(kNodeContainer, kind));
}

kaLevel* kaLevels::levelAt(int index) const {
    xuiControl* child = getChild(index);
    return child != nullptr && child->isKindOf(kKindLevel) ? dynamic_cast<kaLevel*>(child) : nullptr;
}

kaLevel* kaLevels::nextLevel() {
    // With three children, index 0 moves to 1 and 1 to 2; from 2 it returns to 0 and null marks
    // the end. An empty catalogue gives null at once.
    if (currentIndex_ < getChildCount() - 1) return levelAt(++currentIndex_);
    currentIndex_ = 0;
    return nullptr;
}

kaLevel* kaLevels::currentLevel() const { return levelAt(currentIndex_); }

kaLevel* kaLevels::findByLocation(const std::wstring& name) const {
    for (int i = 0; i < getChildCount(); ++i) {
        kaLevel* level = levelAt(i);
        if (level != nullptr && level->location == name) return level;
    }
    return nullptr;
}

}  // namespace lum
