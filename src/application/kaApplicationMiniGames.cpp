// The mini-games' loaders, unloaders, starters and first-time help still to
// be built. Each does nothing yet: the pages switch to them and stay as they
// are, and a loader answers that no content came.
#include "application/kaApplication.h"
#include "widgets/kaLeaveDialog.h"

namespace lum {


// Word search.
bool kaApplication::loadWordSearchLevel(const std::wstring&) { return false; }
void kaApplication::unloadWordSearchLevel() {}

void kaApplication::startWordSearchGame() {}

void kaApplication::showHowToPlayWordSearchGame() {}

}  // namespace lum
