/*
 * Walks the root document for controls a player can see and tests them with the game's picking.
 * shownTargets() gathers by flags and rectangle alone, and liveTargets() keeps those that picking
 * finds at their centre. Targets hold plain pointers into the tree, so a control must not be read
 * through one after the tree may have dropped it.
 */
#include "soak_targets.h"

#include "application/kaApplication.h"
#include "controls/xuiButton.h"
#include "controls/xuiControl.h"
#include "tree/xuiContainer.h"
#include "tree/xuiGroup.h"
#include "widgets/kaPickingTraversal.h"

namespace soak_test {

using namespace lum;

namespace {

constexpr int kLive = kNodeTraverse | kNodeRender | kNodeEvents;
const Rect kScreen{0, 0, 800, 600};

bool isWithin(const xuiNode* node, const xuiNode* ancestor) {
    for (; node != nullptr; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

void collect(xuiNode* node, std::vector<Target>& out) {
    // Returning here drops the whole subtree, so a hidden parent hides its children.
    if (!node->hasFlags(kLive)) return;
    // A container with children is a page or a panel: its children are the
    // targets. An empty one takes its clicks itself (a board).
    if (node->isKindOf(kNodeContainer) && static_cast<xuiContainer*>(node)->getChildCount() > 0) {
        auto* container = static_cast<xuiContainer*>(node);
        for (int i = 0; i < container->getChildCount(); ++i) collect(container->getChild(i), out);
        return;
    }
    if (node->isKindOf(kNodeGroup)) {
        auto* group = static_cast<xuiGroup*>(node);
        for (int i = 0; i < group->getChildCount(); ++i) collect(group->getChild(i), out);
        return;
    }
    if (!node->isKindOf(kNodeControl)) return;
    auto* control = static_cast<xuiControl*>(node);
    // Clipping comes first so that the centre falls on the visible part: x 780 and width 60 become
    // width 20 and centre 790.
    const Rect rect = control->getRect(true).intersection(kScreen);
    if (rect.isEmpty()) return;
    Target target;
    target.control = control;
    target.rect = rect;
    target.button = node->isKindOf(kNodeButton);
    target.enabled = !target.button || static_cast<xuiButton*>(node)->getState() != kButtonDisabled;
    out.push_back(target);
}

}  // namespace

std::vector<Target> shownTargets(kaApplication& app) {
    std::vector<Target> all;
    collect(&app.getRootDocument(), all);
    return all;
}

// target.control is only compared by address, not read, so a target gathered before a click can
// still be tested after it.
bool isPickedAt(kaApplication& app, const Target& target, int x, int y) {
    kaPickingTraversal picking;
    return isWithin(picking.pick(&app.getRootDocument(), x, y), target.control);
}

std::vector<Target> liveTargets(kaApplication& app) {
    std::vector<Target> live;
    for (const Target& target : shownTargets(app)) {
        const Point centre = centreOf(target);
        if (isPickedAt(app, target, centre.x, centre.y)) live.push_back(target);
    }
    return live;
}

}  // namespace soak_test
