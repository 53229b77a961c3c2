#pragma once
// Finds nodes by kind, by kind and id, or every node of a kind.
//
// Pre-order from the root itself: a node is tested, then a container's or
// group's children in index order. Flags are ignored (hidden nodes are
// found) and a use is not followed to its target. Ids compare exactly, case
// and all. Unlinked nodes (a resource inside a container) are not reached.
#include <string>
#include <vector>

namespace lum {

class xuiNode;

class xuiNodeSearchTraversal {
public:
    virtual ~xuiNodeSearchTraversal() = default;

    // The first node that isKindOf (kind); null for a null root or no match.
    xuiNode* findFirst(xuiNode* root, int kind);
    // The first such node whose name is id.
    xuiNode* findById(xuiNode* root, int kind, const std::wstring& id);
    // Every such node, in visiting order.
    std::vector<xuiNode*> findAll(xuiNode* root, int kind);

private:
    enum class Mode { first, byId, all };
    struct Query {
        Mode mode = Mode::first;
        int kind = 0;
        std::wstring id;
        xuiNode* result = nullptr;
        std::vector<xuiNode*> list;
    };

    // False once the search has its answer.
    bool visit(xuiNode* node);

    Query query_;
};

// findById (root, kind, id); null for a null root.
xuiNode* findNode(const std::wstring& id, int kind, xuiNode* root);

}  // namespace lum
