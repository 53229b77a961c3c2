// The set-ups of the main menu, the map and the hidden-object scene. Each
// does nothing yet: its callers run unchanged around it.
#include "application/kaApplication.h"

namespace lum {

void kaApplication::setupMainMenu() {}

void kaApplication::setupMap() {}

void kaApplication::showMissionSummary() {}

void kaApplication::setupEyeSpyScene() {}

void kaApplication::loadEyeSpyScene(const std::wstring&) {}

void kaApplication::stopTickingSound() {}

}  // namespace lum
