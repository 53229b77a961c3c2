#include "widgets/kaUnpauseHotSpot.h"

#include "application/kaNodeKinds.h"
#include "widgets/kaButtonHost.h"

namespace lum {

kaUnpauseHotSpot::kaUnpauseHotSpot() : xuiControl(kKindUnpauseHotSpot) {}

bool kaUnpauseHotSpot::isKindOf(int kind) const { return kind == kKindUnpauseHotSpot || kind == kNodeControl; }

bool kaUnpauseHotSpot::handleEvent(const InputEvent& event) {
    if (event.type != kInputButtonDown || event.button.button != 1) return false;
    if (!getRect(false).contains(event.button.x, event.button.y)) return false;
    if (underlay_ != nullptr) underlay_->unfreeze();
    if (overlay_ != nullptr) overlay_->hide();
    if (host_ != nullptr) host_->resumeGame();
    return true;
}

}  // namespace lum
