// The mini-games' loaders, unloaders, starters and first-time help still to
// be built. Each does nothing yet: the pages switch to them and stay as they
// are, and a loader answers that no content came.
#include "application/kaApplication.h"
#include "widgets/kaLeaveDialog.h"

namespace lum {


// Word search.
bool kaApplication::loadWordSearchLevel(const std::wstring&) { return false; }
void kaApplication::unloadWordSearchLevel() {}

// Place the objects.
bool kaApplication::loadPlaceLevel(const std::wstring&) { return false; }
void kaApplication::unloadPlaceLevel() {}

// Word jumble.
bool kaApplication::loadWordJumbleLevel(const std::wstring&) { return false; }
void kaApplication::unloadWordJumbleLevel() {}

// Silhouette.
bool kaApplication::loadSilhouetteLevel(const std::wstring&) { return false; }
void kaApplication::unloadSilhouetteLevel() {}

// Spot the difference.
void kaApplication::unloadSpotDiffLevel() {}


void kaApplication::loadPlaceScene(const std::wstring&) {}
void kaApplication::loadSpotDiffScene(const std::wstring&) {}

void kaApplication::startSpotDiffGame() {}
void kaApplication::startPlaceGame() {}
void kaApplication::startSilhouetteGame() {}
void kaApplication::startWordSearchGame() {}
void kaApplication::startWordJumbleGame() {}

void kaApplication::showHowToPlaySpotDiffGame() {}
void kaApplication::showHowToPlayPlaceGame() {}
void kaApplication::showHowToPlayWordSearchGame() {}

}  // namespace lum
