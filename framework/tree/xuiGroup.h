#pragma once
// Ordered, owned children of any kind, without geometry, hooks or
// invalidation. Attaching and detaching set the parent link and call
// parentChanged as a container does; a refused node is handed back.
#include <memory>
#include <vector>

#include "tree/ChildList.h"
#include "tree/xuiNode.h"

namespace lum {

class xuiGroup : public xuiNode {
public:
    xuiGroup() : xuiGroup(kNodeGroup) {}
    explicit xuiGroup(int type) : xuiNode(type) {}
    xuiGroup(const xuiGroup&) = delete;

    int getChildCount() const { return children_.count(); }
    // Null when index < 0 or >= count.
    xuiNode* getChild(int index) const;
    int indexOf(const xuiNode* child) const { return children_.indexOf(child); }
    // Changes whenever children are added, removed or reordered.
    unsigned getChildGeneration() const { return children_.generation(); }
    // Held by a walk over the children while it runs (ChildWalk.h).
    ChildList<xuiNode>::WalkMark markWalk() const { return ChildList<xuiNode>::WalkMark(children_); }

    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        appendChild(std::move(child));
        return raw;
    }
    // 0 <= index <= count inserts before that index; any other index is
    // refused and the child comes back.
    [[nodiscard]] std::unique_ptr<xuiNode> insertChild(std::unique_ptr<xuiNode> child, int index);
    // Null when not a child.
    std::unique_ptr<xuiNode> removeChild(xuiNode* child);
    std::vector<std::unique_ptr<xuiNode>> removeAllChildren();
    void swapChildren(int i, int j);

private:
    void appendChild(std::unique_ptr<xuiNode> child);

    ChildList<xuiNode> children_;
};

}  // namespace lum
