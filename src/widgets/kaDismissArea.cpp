/*
 * Filters events down to a left press inside the area, then changes both nodes before calling the
 * subclass's onDismissed.
 */
#include "widgets/kaDismissArea.h"

namespace lum {

bool kaDismissArea::handleEvent(const InputEvent& event) {
    if (event.type != kInputButtonDown || event.button.button != 1) return false;
    if (!getRect(false).contains(event.button.x, event.button.y)) return false;
    if (underlay_ != nullptr) underlay_->unfreeze();
    if (overlay_ != nullptr) overlay_->hide();
    onDismissed();
    return true;
}

}  // namespace lum
