// The mini-games' starters and first-time help. Each does nothing yet: the
// pages switch to them and stay as they are.
#include "application/kaApplication.h"

namespace lum {

void kaApplication::unloadOtherContent(int) {}

void kaApplication::startMiniGameLevel() {}
void kaApplication::loadFinalSilhouettePuzzle(const std::wstring&) {}
void kaApplication::loadPlaceScene(const std::wstring&) {}
void kaApplication::loadSpotDiffScene(const std::wstring&) {}
void kaApplication::computeItemsLeft() {}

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
void kaApplication::startMatchThreeGame() {}
void kaApplication::startFinalJigSawGame() {}
void kaApplication::startFinalPuzzle() {}
void kaApplication::startFinalSilhouettePuzzle() {}

void kaApplication::showHowToPlaySpotDiffGame() {}
void kaApplication::showHowToPlayTileGame() {}
void kaApplication::showHowToPlayTileRotGame() {}
void kaApplication::showHowToPlayPlaceGame() {}
void kaApplication::showHowToPlayJigSaw() {}
void kaApplication::showHowToPlayWordSearchGame() {}
void kaApplication::showHowToPlayMatchOneGame() {}
void kaApplication::showHowToPlayMatchTwoGame() {}
void kaApplication::startMatchThreePage() {}
void kaApplication::showHowToPlayFinalPuzzle(bool) {}
void kaApplication::showHowToPlayFinalPuzzle1() {}

}  // namespace lum
