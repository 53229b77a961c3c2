/*
 * Answers a hit test by recursion: pick stores the depth limit, and visit filters a node, then
 * hands it to the method for its kind, which comes back to visit for the children. The first hit
 * ends the loops above it, so child order decides which control wins.
 */
#include "traversal/xuiPickingTraversal.h"

#include "tree/xuiContainer.h"
#include "tree/xuiGroup.h"
#include "controls/xuiUse.h"

namespace lum {

xuiNode* xuiPickingTraversal::pick(xuiNode* root, int x, int y, int maxDepth) {
    if (root == nullptr) return nullptr;
    // With 1, the root's children (depth 0) can be picked but its grandchildren (depth 1) cannot.
    maxDepth_ = maxDepth;
    return visit(root, x, y, -1);
}

xuiNode* xuiPickingTraversal::visit(xuiNode* node, int x, int y, int depth) {
    // 1. Drawn nodes only.
    if (!node->hasFlags(kNodeTraverse | kNodeRender)) return nullptr;
    // 2. Not past the depth asked for.
    if (maxDepth_ != -1 && depth >= maxDepth_) return nullptr;
    // 3. A use stands for its target, once per walk.
    if (node->isKindOf(kNodeUse)) {
        auto* use = static_cast<xuiUse*>(node);
        // Must stay in scope until the target's visit returns, or a use leading back to itself
        // would recurse without end.
        xuiUse::Follow follow(*use);
        if (!follow || use->getTarget() == nullptr) return nullptr;
        return visit(use->getTarget(), x, y, depth);
    }
    // 4. By kind.
    if (node->isKindOf(kNodeContainer)) return visitContainer(static_cast<xuiContainer*>(node), x, y, depth);
    if (node->isKindOf(kNodeControl)) return visitControl(static_cast<xuiControl*>(node), x, y);
    if (node->isKindOf(kNodeGroup)) return visitGroup(static_cast<xuiGroup*>(node), x, y, depth);
    return nullptr;
}

// With the container at (100, 50), the point (130, 70) reaches the children as (30, 20). The
// container's own rect isn't tested, so a child reaching outside it can still be hit.
xuiNode* xuiPickingTraversal::visitContainer(xuiContainer* container, int x, int y, int depth) {
    const Rect r = container->getRect(false);
    for (int i = container->getChildCount() - 1; i >= 0; --i) {
        if (xuiNode* hit = visit(container->getChild(i), x - r.x, y - r.y, depth + 1)) return hit;
    }
    return nullptr;
}

xuiNode* xuiPickingTraversal::visitControl(xuiControl* control, int x, int y) {
    return control->getRect(false).contains(x, y) ? control : nullptr;
}

xuiNode* xuiPickingTraversal::visitGroup(xuiGroup* group, int x, int y, int depth) {
    for (int i = group->getChildCount() - 1; i >= 0; --i) {
        if (xuiNode* hit = visit(group->getChild(i), x, y, depth + 1)) return hit;
    }
    return nullptr;
}

}  // namespace lum
