/*
 * Runs the three searches through one recursive visit, steered by query_. Each public call
 * replaces query_ whole, so a searcher can be used again without seeing old results. In the first
 * and byId modes a match makes visit return false, which every loop above passes on to end the
 * walk; the all mode collects and goes on.
 */
#include "traversal/xuiNodeSearchTraversal.h"

#include "tree/xuiContainer.h"
#include "tree/xuiGroup.h"

namespace lum {

xuiNode* xuiNodeSearchTraversal::findFirst(xuiNode* root, int kind) {
    query_ = Query{Mode::first, kind, {}, nullptr, {}};
    if (root != nullptr) visit(root);
    return query_.result;
}

xuiNode* xuiNodeSearchTraversal::findById(xuiNode* root, int kind, const std::wstring& id) {
    query_ = Query{Mode::byId, kind, id, nullptr, {}};
    if (root != nullptr) visit(root);
    return query_.result;
}

std::vector<xuiNode*> xuiNodeSearchTraversal::findAll(xuiNode* root, int kind) {
    query_ = Query{Mode::all, kind, {}, nullptr, {}};
    if (root != nullptr) visit(root);
    // Moves the list out instead of copying it; the next search assigns a new query_ anyway.
    return std::move(query_.list);
}

bool xuiNodeSearchTraversal::visit(xuiNode* node) {
    if (node->isKindOf(query_.kind)) {
        switch (query_.mode) {
        case Mode::first: query_.result = node; return false;
        case Mode::byId:
            if (node->getName() == query_.id) {
                query_.result = node;
                return false;
            }
            break;
        case Mode::all: query_.list.push_back(node); break;
        }
    }
    // Children are searched even when the node itself matched in the all mode, so nested matches
    // are listed too, parent before child.
    if (node->isKindOf(kNodeContainer)) {
        auto* container = static_cast<xuiContainer*>(node);
        for (int i = 0; i < container->getChildCount(); ++i) {
            if (!visit(container->getChild(i))) return false;
        }
    } else if (node->isKindOf(kNodeGroup)) {
        auto* group = static_cast<xuiGroup*>(node);
        for (int i = 0; i < group->getChildCount(); ++i) {
            if (!visit(group->getChild(i))) return false;
        }
    }
    return true;
}

xuiNode* findNode(const std::wstring& id, int kind, xuiNode* root) {
    if (root == nullptr) return nullptr;
    return xuiNodeSearchTraversal().findById(root, kind, id);
}

}  // namespace lum
