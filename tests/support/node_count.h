#pragma once
// Every node under a root, the root included: a load and an unload that leave
// a document as it was leave this count as it was.
#include "tree/xuiContainer.h"
#include "tree/xuiGroup.h"

namespace testing_support {

inline int countNodes(lum::xuiNode* root) {
    if (root == nullptr) return 0;
    int count = 1;
    if (auto* container = dynamic_cast<lum::xuiContainer*>(root)) {
        for (int i = 0; i < container->getChildCount(); ++i) count += countNodes(container->getChild(i));
    } else if (auto* group = dynamic_cast<lum::xuiGroup*>(root)) {
        for (int i = 0; i < group->getChildCount(); ++i) count += countNodes(group->getChild(i));
    }
    return count;
}

}  // namespace testing_support
