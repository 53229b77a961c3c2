#pragma once
// The base of the visitors that walk a node tree.
namespace lum {

class xuiNode;

class xuiTraversal {
public:
    virtual ~xuiTraversal() = default;
    // root is never null (the walks' traverseChecked take a null one).
    virtual void traverse(xuiNode* root) { (void)root; }
};

}  // namespace lum
