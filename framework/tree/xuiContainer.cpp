/*
 * Keeps the child list, the parent links and the lazy auto layout in step. A child's rect change
 * only marks the layout dirty; the next getRect works it out and stores it through setRect, which
 * tells the parent in turn. Children join the list before they are attached and are detached
 * before they leave it, and the add and remove hooks run after both steps.
 */
#include "tree/xuiContainer.h"

#include <algorithm>

namespace lum {

Rect xuiContainer::getRect(bool absolute) {
    if (layoutDirty_ && anyAuto()) layOut();
    return xuiControl::getRect(absolute);
}

void xuiContainer::layOut() {
    // 1. The layout is clean from here on, even if a child moves below.
    layoutDirty_ = false;
    // 2. The children's bounding box, in child order.
    Rect bounds;
    // A child that is itself a container may run its own pending layout inside this getRect call,
    // so inner sizes settle before outer ones.
    for (const auto& child : children_) bounds.unite(child->getRect(false));
    // 3. Auto axes follow the box: position 0, size to its far edges.
    Rect current = xuiControl::getRect(false);
    int x = autoX_ ? 0 : current.x;
    int y = autoY_ ? 0 : current.y;
    // The gap before the first child counts: children at x 10 with width 30 and at x 50 with width
    // 40 give an auto width of 90, not 80.
    int w = autoW_ ? bounds.x + bounds.w : current.w;
    int h = autoH_ ? bounds.y + bounds.h : current.h;
    // 4. Store it the usual way, telling the parent.
    setRect(x, y, w, h, true);
}

// The new rect is stored before the parent is told, so a parent reading it back gets the new
// values. On an auto axis the value given here lasts only until the next layout replaces it.
void xuiContainer::setRect(int x, int y, int w, int h, bool notify) {
    Rect old = xuiControl::getRect(false);
    storeRect(x, y, w, h);
    if (notify) notifyRectChanged();
    // A container only redraws where it moved to; children invalidate their own areas.
    if ((x != old.x || y != old.y) && getAutoInvalidate()) invalidateRect(Rect{x, y, w, h});
}

void xuiContainer::childRectChanged(xuiControl* child, int x, int y, int w, int h) {
    (void)child, (void)x, (void)y, (void)w, (void)h;
    if (anyAuto()) layoutDirty_ = true;
}

void xuiContainer::setAutoGeometry(bool x, bool y, bool w, bool h) {
    autoX_ = x;
    autoY_ = y;
    autoW_ = w;
    autoH_ = h;
}

xuiControl* xuiContainer::getChild(int index) const {
    if (index < 0 || index >= getChildCount()) return nullptr;
    return children_.at(index);
}

void xuiContainer::attach(xuiControl* child) { child->setParent(this); }

void xuiContainer::detach(xuiControl* child) {
    // Invalidate while the child still sits in the tree, so its area is right.
    child->invalidateRect(child->getRect(false));
    child->setParent(nullptr);
}

void xuiContainer::appendChild(std::unique_ptr<xuiControl> child) {
    if (!child) return;
    xuiControl* raw = child.get();
    children_.append(std::move(child));
    attach(raw);
    childAdded(raw);
}

std::unique_ptr<xuiControl> xuiContainer::insertChild(std::unique_ptr<xuiControl> child, int index) {
    if (!child || index < 0) return child;
    // With 3 children, index 9 becomes 3, and childInserted gets that final index rather than the
    // one asked for.
    index = std::min(index, getChildCount());
    xuiControl* raw = child.get();
    children_.insert(index, std::move(child));
    attach(raw);
    childInserted(raw, index);
    return nullptr;
}

// Both hooks run once the swap is complete, and out keeps the old child alive while childRemoved
// looks at it. A null replacement is refused, leaving the old child in place.
std::unique_ptr<xuiControl> xuiContainer::replaceChild(xuiControl* oldChild, std::unique_ptr<xuiControl> newChild) {
    int index = indexOf(oldChild);
    if (index < 0 || !newChild) return newChild;
    detach(oldChild);
    xuiControl* raw = newChild.get();
    std::unique_ptr<xuiControl> out = children_.replace(index, std::move(newChild));
    attach(raw);
    childRemoved(oldChild);
    childAdded(raw);
    return out;
}

std::unique_ptr<xuiControl> xuiContainer::removeChild(xuiControl* child) {
    int index = indexOf(child);
    if (index < 0) return nullptr;
    std::unique_ptr<xuiControl> out = removeChildAt(index);
    childRemoved(out.get());
    return out;
}

std::unique_ptr<xuiControl> xuiContainer::removeChildAt(int index) {
    if (index < 0 || index >= getChildCount()) return nullptr;
    detach(children_.at(index));
    return children_.take(index);
}

std::vector<std::unique_ptr<xuiControl>> xuiContainer::removeAllChildren() {
    // The loop holds iterators into the list, so a child's parentChanged must not add or remove
    // children here.
    for (const auto& child : children_) detach(child.get());
    std::vector<std::unique_ptr<xuiControl>> out = children_.takeAll();
    childrenCleared();
    return out;
}

// The children passed over each move up one place: sending index 2 of A B C D to the back gives C
// A B D.
void xuiContainer::sendToBack(int index) {
    if (index < 0 || index >= getChildCount()) return;
    children_.move(index, 0);
}

void xuiContainer::bringToFront(int index) {
    if (index < 0 || index >= getChildCount()) return;
    children_.move(index, getChildCount() - 1);
}

void xuiContainer::swapChildren(int i, int j) {
    if (i < 0 || j < 0 || i >= getChildCount() || j >= getChildCount()) return;
    children_.swap(i, j);
}

}  // namespace lum
