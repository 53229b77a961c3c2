#pragma once
// Redraws exactly the dirty areas of the first document met, then empties
// its dirty region (also when nothing was drawn) and counts the pass.
//
// Only nodes with the traverse and render bits are visited. A control draws
// the dirty part inside its rect, joined to whatever its update region held,
// once per rectangle, each call clipped to that rectangle when its clip flag
// is on; with it off, under the clip around it (the pass applies the
// context's clip before anything draws). A container draws itself, then
// moves the context's origin to its own position (the clip stays put on the
// screen) for its children, index 0 first, and last draws its overlay over
// the dirty part of its rect.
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

    // The dirty areas of the document the last traverse redrew, in screen
    // coordinates: what the frame must present. Empty when it met no document.
    const Region& getDrawnRegion() const { return drawn_; }

private:
    // The dirty part inside the control's rect, in its rect's coordinates.
    Region dirtyPartOf(xuiControl* control);

    RenderContext& ctx_;
    Region drawn_;
};

}  // namespace lum
