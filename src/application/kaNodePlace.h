#pragma once
// Where a node lies among its parent's children, and putting it back there:
// the fades and dialog effects take a node out of the tree for their run and
// return it to its place afterwards.
#include <memory>

namespace lum {

class xuiNode;

// The child's index in a container or group; -1 for any other parent or none.
int childIndex(xuiNode* parent, const xuiNode* child);
// Back at its place, or at the end when its siblings changed meanwhile.
void insertAt(xuiNode* parent, std::unique_ptr<xuiNode> node, int index);

}  // namespace lum
