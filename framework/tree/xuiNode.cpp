/*
 * Answers kind tests from a table of type ranges, maintains each node's flag word and parent link,
 * and moves nodes from one owner to another. Both link and flag setters store the new value first
 * and then call the virtual hook. A move runs all its refusals first, then detachNode picks the
 * owner's removeChild by the parent's kind, and the freed node is appended to the new owner.
 */
#include "tree/xuiNode.h"

#include "tree/xuiContainer.h"
#include "tree/xuiGroup.h"

namespace lum {

namespace {

// Both ranges include their ends. Zero can mean "no second range" because the engine's types start
// at 1.
struct KindRow {
    int kind;
    int firstType;
    int lastType;
    int extraFirst;  // a second range, 0 when none
    int extraLast;
};

// The kinds that hold more than their own type.
constexpr KindRow kKindRows[] = {
    {kNodeControl, kNodeControl, kNodeContainer, kNodeFrame, kNodeCursor},
    {kNodeContainer, kNodeContainer, kNodeDialog, 0, 0},
    {kNodeGroup, kNodeGroup, kNodeDocument, 0, 0},
    {kNodeResource, kNodeResource, kNodeTexture, 0, 0},
};

}  // namespace

// The second test is needed for dialogs: type 6 is of kind 5 but lies outside both ranges of kind
// 2.
bool isContainerChildKind(const xuiNode* node) {
    return node->isKindOf(kNodeControl) || node->isKindOf(kNodeContainer);
}

// Type 8 asked for kind 2 misses 2-5 but falls in 7-12, so the answer is true; type 6 misses both
// and gives false.
bool engineIsKindOf(int type, int kind) {
    for (const KindRow& row : kKindRows) {
        if (row.kind == kind) {
            return (type >= row.firstType && type <= row.lastType) ||
                   (row.extraFirst != 0 && type >= row.extraFirst && type <= row.extraLast);
        }
    }
    // Without this line the equality below would let type 6 answer true for its own kind.
    if (kind == kNodeDialog) return false;
    return kind >= kNodeClock && kind <= kNodeTexture && type == kind;
}

void xuiNode::setParent(xuiNode* parent) {
    parent_ = parent;
    parentChanged(parent);
}

void xuiNode::setFlagBits(int bits, bool on) {
    if (on) {
        flags_ |= bits;
    } else {
        flags_ &= ~bits;
    }
    flagsChanged(flags_);
}

void xuiNode::setFlags(int flags) {
    flags_ = flags;
    flagsChanged(flags_);
}

bool xuiNode::isInside(const xuiNode* node) const {
    for (const xuiNode* n = this; n != nullptr; n = n->parent_) {
        if (n == node) return true;
    }
    return false;
}

std::unique_ptr<xuiNode> detachNode(xuiNode* node) {
    if (node == nullptr) return nullptr;
    xuiNode* parent = node->getParent();
    if (parent == nullptr) return nullptr;
    // A parent link alone doesn't prove ownership: a non-control under a container fails here,
    // fails the group test too, and gives null.
    if (parent->isKindOf(kNodeContainer) && isContainerChildKind(node)) {
        auto* container = static_cast<xuiContainer*>(parent);
        return container->removeChild(static_cast<xuiControl*>(node));
    }
    if (parent->isKindOf(kNodeGroup)) return static_cast<xuiGroup*>(parent)->removeChild(node);
    return nullptr;
}

bool moveNode(xuiNode* node, xuiNode* newParent) {
    // Tested before detaching, since a node put under itself would form a parent loop that
    // isInside could walk forever.
    if (node == nullptr || newParent == nullptr || newParent->isInside(node)) return false;
    bool toContainer = newParent->isKindOf(kNodeContainer);
    if (toContainer && !isContainerChildKind(node)) return false;
    if (!toContainer && !newParent->isKindOf(kNodeGroup)) return false;
    std::unique_ptr<xuiNode> owned = detachNode(node);
    if (!owned) return false;
    if (toContainer) {
        static_cast<xuiContainer*>(newParent)->addChild(
            std::unique_ptr<xuiControl>(static_cast<xuiControl*>(owned.release())));
    } else {
        static_cast<xuiGroup*>(newParent)->addChild(std::move(owned));
    }
    return true;
}

}  // namespace lum
