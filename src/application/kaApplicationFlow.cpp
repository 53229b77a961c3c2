// The set-up of the hidden-object scene. It does nothing yet: its callers run
// unchanged around it.
#include "application/kaApplication.h"

namespace lum {

void kaApplication::setupEyeSpyScene() {}

void kaApplication::loadEyeSpyScene(const std::wstring&) {}

void kaApplication::stopTickingSound() {}

}  // namespace lum
