/*
 * Passes each control's pending update region to the document, converted to screen coordinates;
 * controls met before any document or with rendering off add nothing.
 */
#include "traversal/xuiInvalidateTraversal.h"

#include "controls/xuiControl.h"
#include "tree/xuiDocument.h"

namespace lum {

void xuiInvalidateTraversal::traverse(xuiNode* root) { walkFrom(root); }

void xuiInvalidateTraversal::visitControl(xuiControl* control) {
    if (document_ == nullptr || !rendering_) return;
    Region pending = control->copyUpdateRegion();
    if (!pending.isEmpty()) document_->invalidateRegion(control->regionToScreen(pending));
}

}  // namespace lum
