#pragma once
// How the traversals step through a parent's children while visits may
// change the tree: the walk takes the children the parent had when the walk
// reached it, in order or last first, and skips any that left the parent
// meanwhile. A visit may remove (and delete) itself or a sibling, add
// children, or reorder them; children added during the walk wait for the
// next walk. A visit must never delete the parent or one of its ancestors.
#include <cstddef>
#include <type_traits>
#include <vector>

namespace lum {

enum class WalkOrder { firstToLast, lastToFirst };

// visit (child) returns false to stop the walk; walkChildren then returns false.
template <class Parent, class Visit>
bool walkChildren(Parent& parent, WalkOrder order, Visit&& visit) {
    using Child = std::remove_pointer_t<decltype(parent.getChild(0))>;
    const int count = parent.getChildCount();
    std::vector<Child*> snapshot;
    snapshot.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) snapshot.push_back(parent.getChild(i));
    const unsigned generation = parent.getChildGeneration();
    const auto mark = parent.markWalk();
    for (size_t k = 0; k < snapshot.size(); ++k) {
        Child* child = snapshot[order == WalkOrder::firstToLast ? k : snapshot.size() - 1 - k];
        // Only a changed list can have lost this child; compare addresses, never read it.
        if (parent.getChildGeneration() != generation && parent.indexOf(child) < 0) continue;
        if (child == nullptr) continue;
        if (!visit(child)) return false;
    }
    return true;
}

}  // namespace lum
