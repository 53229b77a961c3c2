// The mini-games' loaders, unloaders, starters and first-time help still to
// be built. Each does nothing yet: the pages switch to them and stay as they
// are, and a loader answers that no content came.
#include "application/kaApplication.h"
#include "widgets/kaLeaveDialog.h"

namespace lum {

// Tile swap.
bool kaApplication::loadTileLevel(const std::wstring&) { return false; }
void kaApplication::unloadTileLevel() {}

// Tile rotation.
bool kaApplication::loadTileRotLevel(const std::wstring&) { return false; }
void kaApplication::unloadTileRotLevel() {}

// Jigsaw.
bool kaApplication::loadJigSawLevel(const std::wstring&) { return false; }
void kaApplication::unloadJigSawLevel() {}

// Word search.
bool kaApplication::loadWordSearchLevel(const std::wstring&) { return false; }
void kaApplication::unloadWordSearchLevel() {}

// Match-one.
bool kaApplication::loadMatchOneLevel(const std::wstring&) { return false; }
void kaApplication::unloadMatchOneLevel() {}

// Memory pairs.
bool kaApplication::loadMatchTwoLevel(const std::wstring&) { return false; }
void kaApplication::unloadMatchTwoLevel() {}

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

// The final jigsaw.
void kaApplication::unloadFinalJigSawLevel() {}

void kaApplication::startSpotDiffGame() {}
void kaApplication::startTileGame() {}
void kaApplication::startTileRotGame() {}
void kaApplication::startPlaceGame() {}
void kaApplication::startSilhouetteGame() {}
void kaApplication::startJigSawGame() {}
void kaApplication::startWordSearchGame() {}
void kaApplication::startWordJumbleGame() {}
void kaApplication::startMatchOneGame() {}
void kaApplication::startMatchTwoGame() {}
void kaApplication::startFinalJigSawGame() {}

void kaApplication::showHowToPlaySpotDiffGame() {}
void kaApplication::showHowToPlayTileGame() {}
void kaApplication::showHowToPlayTileRotGame() {}
void kaApplication::showHowToPlayPlaceGame() {}
void kaApplication::showHowToPlayJigSaw() {}
void kaApplication::showHowToPlayWordSearchGame() {}
void kaApplication::showHowToPlayMatchOneGame() {}
void kaApplication::showHowToPlayMatchTwoGame() {}

// The mission end's own dialog comes with the adventure's end.
void kaApplication::showEndMission() {
    kaLeaveDialog* dialog = getDialog(L"endMissionDlg");
    if (dialog == nullptr) return;
    setPageInteractive(false);
    transitionDelay_ = 1.0f;
    showDialog(dialog, 2, 0.5f);
}

}  // namespace lum
