// The mini-games' loaders, unloaders, starters and first-time help still to
// be built. Each does nothing yet: the pages switch to them and stay as they
// are, and a loader answers that no content came.
#include "application/kaApplication.h"

namespace lum {

// Tile swap.
bool kaApplication::loadTileLevel(const std::wstring&) { return false; }
void kaApplication::unloadTileLevel() {}

// Tile rotation.
bool kaApplication::loadTileRotLevel(const std::wstring&) { return false; }
void kaApplication::unloadTileRotLevel() {}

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

// The final puzzle.
void kaApplication::unloadFinalPuzzle() {}
void kaApplication::loadFinalSilhouettePuzzle(const std::wstring&) {}

void kaApplication::loadPlaceScene(const std::wstring&) {}
void kaApplication::loadSpotDiffScene(const std::wstring&) {}

void kaApplication::startSpotDiffGame() {}
void kaApplication::startTileGame() {}
void kaApplication::startTileRotGame() {}
void kaApplication::startPlaceGame() {}
void kaApplication::startSilhouetteGame() {}
void kaApplication::startWordJumbleGame() {}
void kaApplication::startMatchOneGame() {}
void kaApplication::startMatchTwoGame() {}
void kaApplication::startFinalPuzzle() {}
void kaApplication::startFinalSilhouettePuzzle() {}

void kaApplication::showHowToPlaySpotDiffGame() {}
void kaApplication::showHowToPlayTileGame() {}
void kaApplication::showHowToPlayTileRotGame() {}
void kaApplication::showHowToPlayPlaceGame() {}
void kaApplication::showHowToPlayMatchOneGame() {}
void kaApplication::showHowToPlayMatchTwoGame() {}
void kaApplication::showHowToPlayFinalPuzzle(bool) {}
void kaApplication::showHowToPlayFinalPuzzle1() {}

}  // namespace lum
