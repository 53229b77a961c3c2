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

// Word jumble.
bool kaApplication::loadWordJumbleLevel(const std::wstring&) { return false; }
void kaApplication::unloadWordJumbleLevel() {}

// The final jigsaw and the final puzzle.
void kaApplication::unloadFinalJigSawLevel() {}
void kaApplication::unloadFinalPuzzle() {}
void kaApplication::loadFinalSilhouettePuzzle(const std::wstring&) {}

void kaApplication::startTileGame() {}
void kaApplication::startTileRotGame() {}
void kaApplication::startJigSawGame() {}
void kaApplication::startWordSearchGame() {}
void kaApplication::startWordJumbleGame() {}
void kaApplication::startMatchOneGame() {}
void kaApplication::startMatchTwoGame() {}
void kaApplication::startFinalJigSawGame() {}
void kaApplication::startFinalPuzzle() {}
void kaApplication::startFinalSilhouettePuzzle() {}

void kaApplication::showHowToPlayTileGame() {}
void kaApplication::showHowToPlayTileRotGame() {}
void kaApplication::showHowToPlayJigSaw() {}
void kaApplication::showHowToPlayWordSearchGame() {}
void kaApplication::showHowToPlayMatchOneGame() {}
void kaApplication::showHowToPlayMatchTwoGame() {}
void kaApplication::showHowToPlayFinalPuzzle(bool) {}
void kaApplication::showHowToPlayFinalPuzzle1() {}

}  // namespace lum
