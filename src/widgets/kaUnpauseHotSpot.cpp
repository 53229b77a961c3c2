/*
 * Turns the base area's dismissal into a resume call on the host, if one is set.
 */
#include "widgets/kaUnpauseHotSpot.h"

#include "application/kaNodeKinds.h"
#include "widgets/kaButtonHost.h"

namespace lum {

kaUnpauseHotSpot::kaUnpauseHotSpot() : kaDismissArea(kKindUnpauseHotSpot) {}

// The base class isn't asked, so kinds it answers don't carry over.
bool kaUnpauseHotSpot::isKindOf(int kind) const { return kind == kKindUnpauseHotSpot || kind == kNodeControl; }

void kaUnpauseHotSpot::onDismissed() {
    if (host_ != nullptr) host_->resumeGame();
}

}  // namespace lum
