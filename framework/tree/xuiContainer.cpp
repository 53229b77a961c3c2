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
    for (const auto& child : children_) bounds.unite(child->getRect(false));
    // 3. Auto axes follow the box: position 0, size to its far edges.
    Rect current = xuiControl::getRect(false);
    int x = autoX_ ? 0 : current.x;
    int y = autoY_ ? 0 : current.y;
    int w = autoW_ ? bounds.x + bounds.w : current.w;
    int h = autoH_ ? bounds.y + bounds.h : current.h;
    // 4. Store it the usual way, telling the parent.
    setRect(x, y, w, h, true);
}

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
    return children_[static_cast<size_t>(index)].get();
}

int xuiContainer::indexOf(const xuiNode* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void xuiContainer::attach(xuiControl* child) {
    child->setParent(this);
}

void xuiContainer::detach(xuiControl* child) {
    // Invalidate while the child still sits in the tree, so its area is right.
    child->invalidateRect(child->getRect(false));
    child->setParent(nullptr);
}

void xuiContainer::appendChild(std::unique_ptr<xuiControl> child) {
    if (!child) return;
    xuiControl* raw = child.get();
    children_.push_back(std::move(child));
    ++generation_;
    attach(raw);
    childAdded(raw);
}

std::unique_ptr<xuiControl> xuiContainer::insertChild(std::unique_ptr<xuiControl> child, int index) {
    if (!child || index < 0) return child;
    index = std::min(index, getChildCount());
    xuiControl* raw = child.get();
    children_.insert(children_.begin() + index, std::move(child));
    ++generation_;
    attach(raw);
    childInserted(raw, index);
    return nullptr;
}

std::unique_ptr<xuiControl> xuiContainer::replaceChild(xuiControl* oldChild, std::unique_ptr<xuiControl> newChild) {
    int index = indexOf(oldChild);
    if (index < 0 || !newChild) return newChild;
    detach(oldChild);
    std::unique_ptr<xuiControl> out = std::move(children_[static_cast<size_t>(index)]);
    xuiControl* raw = newChild.get();
    children_[static_cast<size_t>(index)] = std::move(newChild);
    ++generation_;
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
    detach(children_[static_cast<size_t>(index)].get());
    std::unique_ptr<xuiControl> out = std::move(children_[static_cast<size_t>(index)]);
    children_.erase(children_.begin() + index);
    ++generation_;
    return out;
}

std::vector<std::unique_ptr<xuiControl>> xuiContainer::removeAllChildren() {
    for (const auto& child : children_) detach(child.get());
    std::vector<std::unique_ptr<xuiControl>> out = std::move(children_);
    children_.clear();
    ++generation_;
    childrenCleared();
    return out;
}

void xuiContainer::sendToBack(int index) {
    if (index < 0 || index >= getChildCount()) return;
    auto first = children_.begin();
    std::rotate(first, first + index, first + index + 1);
    ++generation_;
}

void xuiContainer::bringToFront(int index) {
    if (index < 0 || index >= getChildCount()) return;
    std::rotate(children_.begin() + index, children_.begin() + index + 1, children_.end());
    ++generation_;
}

void xuiContainer::swapChildren(int i, int j) {
    if (i < 0 || j < 0 || i >= getChildCount() || j >= getChildCount()) return;
    std::swap(children_[static_cast<size_t>(i)], children_[static_cast<size_t>(j)]);
    ++generation_;
}

}  // namespace lum
