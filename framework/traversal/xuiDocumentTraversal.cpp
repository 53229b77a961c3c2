/*
 * Walks a node tree depth first, passing the update and render switches down from parent to child.
 * Each step goes through visit, which narrows the switches and hands the node to dispatch; the
 * handler chosen there calls visit again for the children. Derived walks start through walkFrom,
 * which resets the shared state so one object can walk repeatedly.
 */
#include "traversal/xuiDocumentTraversal.h"

#include <cassert>

#include "tree/ChildWalk.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"

namespace lum {

void xuiDocumentTraversal::traverseChecked(xuiNode* root) {
    if (root != nullptr) traverse(root);
}

void xuiDocumentTraversal::visitContainer(xuiContainer* container) {
    visitControl(container);
    walkChildren(*container, WalkOrder::firstToLast, [this](xuiControl* child) {
        visit(child);
        return true;
    });
}

void xuiDocumentTraversal::visitDocument(xuiDocument* document) {
    // A document nested in another leaves the outer one in place.
    if (document_ == nullptr) document_ = document;
    visitGroup(document);
}

void xuiDocumentTraversal::visitGroup(xuiGroup* group) {
    walkChildren(*group, WalkOrder::firstToLast, [this](xuiNode* child) {
        visit(child);
        return true;
    });
}

void xuiDocumentTraversal::visit(xuiNode* node) {
    // Saved so that a node's missing bit affects its descendants but not its next sibling.
    const bool wasUpdating = updating_;
    const bool wasRendering = rendering_;
    if (!node->hasFlags(kNodeUpdate)) updating_ = false;
    if (!node->hasFlags(kNodeRender)) rendering_ = false;
    // Asked after the switches are narrowed, so skipsSubtree sees this node's own bits; true skips
    // the node's handler too.
    if (node->hasFlags(kNodeTraverse) && !skipsSubtree()) dispatch(node);
    updating_ = wasUpdating;
    rendering_ = wasRendering;
}

void xuiDocumentTraversal::walkFrom(xuiNode* root) {
    assert(root != nullptr && "traverseChecked takes a null root");
    updating_ = true;
    rendering_ = true;
    document_ = nullptr;
    visit(root);
}

void xuiDocumentTraversal::dispatch(xuiNode* node) {
    // Derived kinds come before their bases: a container is also a control, and a document also a
    // group.
    if (node->isKindOf(kNodeContainer)) {
        visitContainer(static_cast<xuiContainer*>(node));
    } else if (node->isKindOf(kNodeControl)) {
        visitControl(static_cast<xuiControl*>(node));
    } else if (node->isKindOf(kNodeDocument)) {
        visitDocument(static_cast<xuiDocument*>(node));
    } else if (node->isKindOf(kNodeGroup)) {
        visitGroup(static_cast<xuiGroup*>(node));
    }
}

}  // namespace lum
