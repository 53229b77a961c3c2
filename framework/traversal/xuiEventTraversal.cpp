/*
 * Carries one input event down a tree and stops at the first control that accepts it. The event is
 * stored unchanged, while a running offset, adjusted on entering a container and restored on
 * leaving, turns its mouse position into local coordinates. A false result passes up through every
 * caller and ends the remaining child walks. The consumed flag is never cleared, so each event
 * needs a new object.
 */
#include "traversal/xuiEventTraversal.h"

#include <cassert>

#include "tree/ChildWalk.h"
#include "tree/xuiContainer.h"
#include "tree/xuiGroup.h"

namespace lum {

namespace {

bool hasPosition(int type) { return type == kInputMouseMotion || type == kInputButtonDown || type == kInputButtonUp; }

}  // namespace

xuiEventTraversal::xuiEventTraversal(const InputEvent& event) { copyEvent(event_, event); }

void xuiEventTraversal::traverse(xuiNode* root) {
    assert(root != nullptr && "traverseChecked takes a null root");
    if (event_.type != kInputNone) visit(root);
}

bool xuiEventTraversal::traverseChecked(xuiNode* root) {
    if (root == nullptr) return true;
    traverse(root);
    return !consumed_;
}

bool xuiEventTraversal::visit(xuiNode* node) {
    // A skipped node returns true, so its siblings are still offered the event.
    if (!node->hasFlags(kNodeTraverse | kNodeEvents)) return true;
    if (node->isKindOf(kNodeContainer)) return visitContainer(static_cast<xuiContainer*>(node));
    if (node->isKindOf(kNodeControl)) return visitControl(static_cast<xuiControl*>(node));
    if (node->isKindOf(kNodeGroup)) return visitGroup(static_cast<xuiGroup*>(node));
    return true;
}

// Each control gets a fresh copy, so neither the shift nor a handler's changes reach the next
// control.
bool xuiEventTraversal::visitControl(xuiControl* control) {
    InputEvent local;
    copyEvent(local, event_);
    if (event_.type == kInputMouseMotion) {
        local.motion.x = static_cast<int16_t>(local.motion.x + offsetX_);
        local.motion.y = static_cast<int16_t>(local.motion.y + offsetY_);
    } else if (hasPosition(event_.type)) {
        local.button.x = static_cast<int16_t>(local.button.x + offsetX_);
        local.button.y = static_cast<int16_t>(local.button.y + offsetY_);
    }
    if (control->handleEvent(local)) consumed_ = true;
    return !consumed_;
}

bool xuiEventTraversal::visitContainer(xuiContainer* container) {
    // 1. The container itself first.
    if (!visitControl(container)) return false;
    // 2. Coordinates local to the container.
    const Rect r = container->getRect(false);
    offsets_.push_back(Point{offsetX_, offsetY_});
    // Offsets add up through nesting: containers at x 100 and then 20 give -120, so a mouse x of
    // 130 reaches the inner children as 10.
    offsetX_ -= r.x;
    offsetY_ -= r.y;
    // 3. Topmost child first; the first taker ends the walk.
    bool goOn = walkChildren(*container, WalkOrder::lastToFirst, [this](xuiControl* child) { return visit(child); });
    // 4. Back to the parent's coordinates.
    offsetX_ = offsets_.back().x;
    // Restored even when a child took the event, keeping pushes and pops paired.
    offsetY_ = offsets_.back().y;
    offsets_.pop_back();
    return goOn;
}

// A group has no rectangle applied here, so its children keep the offset of the enclosing
// container.
bool xuiEventTraversal::visitGroup(xuiGroup* group) {
    return walkChildren(*group, WalkOrder::lastToFirst, [this](xuiNode* child) { return visit(child); });
}

}  // namespace lum
