#pragma once
// Shows or hides a node the document may lack.
#include "tree/xuiNode.h"

namespace lum {

inline void setShown(xuiNode* node, bool shown) {
    if (node != nullptr) node->setFlagBits(kNodeShownBits, shown);
}

}  // namespace lum
