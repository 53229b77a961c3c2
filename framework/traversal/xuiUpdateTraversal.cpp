/*
 * Advances controls by the step dt_ through the inherited walk, passing over those reached with
 * updating off.
 */
#include "traversal/xuiUpdateTraversal.h"

#include "controls/xuiControl.h"

namespace lum {

void xuiUpdateTraversal::traverse(xuiNode* root) { walkFrom(root); }

void xuiUpdateTraversal::visitControl(xuiControl* control) {
    if (updating_) control->update(dt_);
}

}  // namespace lum
