#pragma once
// Redraws exactly the dirty areas of the first document met, then empties
// its dirty region (also when nothing was drawn).
//
// Only nodes with the traverse and render bits are visited. A control draws
// the dirty part inside its rect, joined to whatever its update region held,
// once per rectangle, each call clipped to that rectangle when its clip flag
// is on. A container draws itself, then moves the context's origin to its
// own position (the clip stays put on the screen) for its children, index 0
// first, and last draws its overlay over the dirty part of its rect.
#include "base/Region.h"
#include "traversal/xuiDocumentTraversal.h"

namespace lum {

class RenderContext;

class xuiRenderingTraversal : public xuiDocumentTraversal {
public:
    explicit xuiRenderingTraversal(RenderContext& ctx) : ctx_(ctx) {}

    void traverse(xuiNode* root) override;
    void visit(xuiNode* node) override;
    void visitContainer(xuiContainer* container) override;
    void visitControl(xuiControl* control) override;

private:
    // The dirty part inside the control's rect, in its rect's coordinates.
    Region dirtyPartOf(xuiControl* control);

    RenderContext& ctx_;
};

}  // namespace lum
