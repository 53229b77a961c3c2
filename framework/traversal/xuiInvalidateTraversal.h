#pragma once
// Gathers what controls asked to redraw: the update region of every control
// reached while rendering is on goes, in screen coordinates, into the dirty
// region of the first document met. The update regions stay as they are
// (the rendering pass empties them).
#include "traversal/xuiDocumentTraversal.h"

namespace lum {

class xuiInvalidateTraversal : public xuiDocumentTraversal {
public:
    void traverse(xuiNode* root) override;
    void visitControl(xuiControl* control) override;

protected:
    // Rendering only turns off further down; the document is needed first.
    bool skipsSubtree() const override { return !rendering_ && document_ != nullptr; }
};

}  // namespace lum
