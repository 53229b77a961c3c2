#pragma once
// The base of the visitors that walk a node tree.
namespace lum {

class xuiNode;

class xuiTraversal {
public:
    virtual ~xuiTraversal() = default;
    virtual void traverse(xuiNode* root) { (void)root; }
};

}  // namespace lum
