/*
 * Passes the dismissal reported by the base click area on to the host; without a host the click
 * ends there.
 */
#include "widgets/kaMissionDialog.h"

#include "application/kaNodeKinds.h"
#include "widgets/kaMissionDialogHost.h"

namespace lum {

kaMissionDialog::kaMissionDialog() : kaDismissArea(kKindMissionDialog) {}

bool kaMissionDialog::isKindOf(int kind) const { return kind == kKindMissionDialog || kind == kNodeControl; }

void kaMissionDialog::onDismissed() {
    if (host_ != nullptr) host_->onMissionDialogDone();
}

}  // namespace lum
