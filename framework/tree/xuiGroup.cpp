#include "tree/xuiGroup.h"

#include <utility>

namespace lum {

xuiNode* xuiGroup::getChild(int index) const {
    if (index < 0 || index >= getChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int xuiGroup::indexOf(const xuiNode* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void xuiGroup::appendChild(std::unique_ptr<xuiNode> child) {
    if (!child) return;
    xuiNode* raw = child.get();
    children_.push_back(std::move(child));
    ++generation_;
    raw->setParent(this);
}

std::unique_ptr<xuiNode> xuiGroup::insertChild(std::unique_ptr<xuiNode> child, int index) {
    if (!child || index < 0 || index > getChildCount()) return child;
    xuiNode* raw = child.get();
    children_.insert(children_.begin() + index, std::move(child));
    ++generation_;
    raw->setParent(this);
    return nullptr;
}

std::unique_ptr<xuiNode> xuiGroup::removeChild(xuiNode* child) {
    int index = indexOf(child);
    if (index < 0) return nullptr;
    std::unique_ptr<xuiNode> out = std::move(children_[static_cast<size_t>(index)]);
    children_.erase(children_.begin() + index);
    ++generation_;
    out->setParent(nullptr);
    return out;
}

std::vector<std::unique_ptr<xuiNode>> xuiGroup::removeAllChildren() {
    std::vector<std::unique_ptr<xuiNode>> out = std::move(children_);
    children_.clear();
    ++generation_;
    for (const auto& child : out) child->setParent(nullptr);
    return out;
}

void xuiGroup::swapChildren(int i, int j) {
    if (i < 0 || j < 0 || i >= getChildCount() || j >= getChildCount()) return;
    std::swap(children_[static_cast<size_t>(i)], children_[static_cast<size_t>(j)]);
    ++generation_;
}

}  // namespace lum
