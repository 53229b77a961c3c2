#include "widgets/kaMissionDialog.h"

#include "application/kaNodeKinds.h"
#include "widgets/kaMissionDialogHost.h"

namespace lum {

kaMissionDialog::kaMissionDialog() : xuiControl(kKindMissionDialog) {}

bool kaMissionDialog::isKindOf(int kind) const { return kind == kKindMissionDialog || kind == kNodeControl; }

bool kaMissionDialog::handleEvent(const InputEvent& event) {
    if (event.type != kInputButtonDown || event.button.button != 1) return false;
    if (!getRect(false).contains(event.button.x, event.button.y)) return false;
    if (underlay_ != nullptr) underlay_->unfreeze();
    if (overlay_ != nullptr) overlay_->hide();
    if (host_ != nullptr) host_->onMissionDialogDone();
    return true;
}

}  // namespace lum
