/*
 * Looks up a child's index and puts a node back at one, trying the parent as a container first and
 * then as a group.
 */
#include "application/kaNodePlace.h"

#include <algorithm>

#include "tree/xuiContainer.h"
#include "tree/xuiGroup.h"

namespace lum {

int childIndex(xuiNode* parent, const xuiNode* child) {
    if (auto* container = dynamic_cast<xuiContainer*>(parent)) return container->indexOf(child);
    if (auto* group = dynamic_cast<xuiGroup*>(parent)) return group->indexOf(child);
    return -1;
}

void insertAt(xuiNode* parent, std::unique_ptr<xuiNode> node, int index) {
    if (auto* container = dynamic_cast<xuiContainer*>(parent)) {
        // A container takes controls only and the cast is unchecked, so the node must be an
        // xuiControl here.
        std::unique_ptr<xuiControl> control(static_cast<xuiControl*>(node.release()));
        // Index 5 among three children becomes 3, the end. A control that insertChild hands back
        // is appended instead.
        control = container->insertChild(std::move(control), std::min(index, container->getChildCount()));
        if (control) container->addChild(std::move(control));
    } else if (auto* group = dynamic_cast<xuiGroup*>(parent)) {
        node = group->insertChild(std::move(node), std::min(index, group->getChildCount()));
        if (node) group->addChild(std::move(node));
    }
}

}  // namespace lum
