#pragma once
// What the update, invalidate and rendering walks share: dispatch by kind,
// children in index order (see ChildWalk.h for changes during the walk), and
// the first document met, which holds the dirty region.
//
// The step rule of the update and invalidate walks (visit): a node without
// the update bit turns updating off for its subtree, one without the render
// bit turns rendering off; only a node with the traverse bit is dispatched:
// container (kind 5), else control (2), else document (15), else group (14),
// else nothing. So an empty container costs one visit. A walk whose work is
// off below a node may skip that subtree (skipsSubtree): nothing in it could
// be stepped.
#include "traversal/xuiTraversal.h"

namespace lum {

class xuiContainer;
class xuiControl;
class xuiDocument;
class xuiGroup;

class xuiDocumentTraversal : public xuiTraversal {
public:
    // traverse (root) when root is not null.
    virtual void traverseChecked(xuiNode* root);
    // visitControl (container), then each child.
    virtual void visitContainer(xuiContainer* container);
    virtual void visitControl(xuiControl* control) { (void)control; }
    // The first document met becomes the walk's document; then visitGroup.
    virtual void visitDocument(xuiDocument* document);
    virtual void visitGroup(xuiGroup* group);
    virtual void visit(xuiNode* node);

    xuiDocument* getDocument() const { return document_; }

protected:
    // Updating and rendering on, no document yet, then visit (root).
    void walkFrom(xuiNode* root);
    void dispatch(xuiNode* node);
    // True when nothing below the node being visited would be acted on.
    virtual bool skipsSubtree() const { return false; }

    xuiDocument* document_ = nullptr;
    bool updating_ = true;
    bool rendering_ = true;
};

}  // namespace lum
