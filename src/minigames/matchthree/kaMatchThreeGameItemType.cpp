/*
 * Answers kind queries for item types and turns level ids into item keys.
 */
#include "minigames/matchthree/kaMatchThreeGameItemType.h"

namespace lum {

namespace {
constexpr int kKeyCount = 8;
}

kaMatchThreeGameItemType::kaMatchThreeGameItemType() : xuiControl(kKindMatchThreeItem) {}

bool kaMatchThreeGameItemType::isKindOf(int kind) const {
    return kind == kKindMatchThreeItemType || kind == kNodeControl;
}

int kaMatchThreeGameItemType::keyFromId(const std::wstring& id) {
    for (int i = 0; i < kKeyCount; ++i) {
        // The whole id must match, so "item07" and "item8" both give 0.
        if (id == L"item" + std::to_wstring(i)) return i + 1;
    }
    return 0;
}

}  // namespace lum
