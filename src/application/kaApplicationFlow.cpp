// The set-ups of the main menu and the map, and the profile saves. Each does nothing yet: its callers run unchanged
// around it.
#include "application/kaApplication.h"

namespace lum {

void kaApplication::saveProfile() {}

void kaApplication::saveProfile(bool) {}

void kaApplication::setupMainMenu() {}

void kaApplication::setupMap() {}

void kaApplication::showMissionSummary() {}

}  // namespace lum
