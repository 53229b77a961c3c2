// The set-up of the hidden-object scene and the mission summary. Each does
// nothing yet: its callers run unchanged around it.
#include "application/kaApplication.h"

namespace lum {

void kaApplication::showMissionSummary() {}

void kaApplication::setupEyeSpyScene() {}

void kaApplication::loadEyeSpyScene(const std::wstring&) {}

void kaApplication::stopTickingSound() {}

}  // namespace lum
