/*
 * Keeps child nodes and their parent pointers in step, with no layout, invalidation or hooks of
 * its own. Parents are set after a child joins the list and cleared after it leaves.
 */
#include "tree/xuiGroup.h"

#include <utility>

namespace lum {

xuiNode* xuiGroup::getChild(int index) const {
    if (index < 0 || index >= getChildCount()) return nullptr;
    return children_.at(index);
}

void xuiGroup::appendChild(std::unique_ptr<xuiNode> child) {
    if (!child) return;
    xuiNode* raw = child.get();
    children_.append(std::move(child));
    raw->setParent(this);
}

// Stricter than the container's version: with 3 children, index 3 appends, but 4 is refused and
// the child comes back.
std::unique_ptr<xuiNode> xuiGroup::insertChild(std::unique_ptr<xuiNode> child, int index) {
    if (!child || index < 0 || index > getChildCount()) return child;
    xuiNode* raw = child.get();
    children_.insert(index, std::move(child));
    raw->setParent(this);
    return nullptr;
}

std::unique_ptr<xuiNode> xuiGroup::removeChild(xuiNode* child) {
    int index = indexOf(child);
    if (index < 0) return nullptr;
    std::unique_ptr<xuiNode> out = children_.take(index);
    out->setParent(nullptr);
    return out;
}

std::vector<std::unique_ptr<xuiNode>> xuiGroup::removeAllChildren() {
    // The list is emptied first, so the loop runs over a local vector that changes to the group
    // can't disturb.
    std::vector<std::unique_ptr<xuiNode>> out = children_.takeAll();
    for (const auto& child : out) child->setParent(nullptr);
    return out;
}

void xuiGroup::swapChildren(int i, int j) {
    if (i < 0 || j < 0 || i >= getChildCount() || j >= getChildCount()) return;
    children_.swap(i, j);
}

}  // namespace lum
