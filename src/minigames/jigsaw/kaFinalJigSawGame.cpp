/*
 * Starts the jigsaw from the picture inside the puzzle and without emboss, then hooks into the
 * base game's ending: onCompleted shows the marker and lengthens the final wait, and onFinished
 * hides it before telling the host.
 */
#include "minigames/jigsaw/kaFinalJigSawGame.h"

#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"
#include "minigames/jigsaw/kaJigSawGamePuzzle.h"
#include "minigames/jigsaw/kaJigSawHost.h"

namespace lum {

namespace {

constexpr float kEndSeconds = 3.0f;

}  // namespace

kaFinalJigSawGame::kaFinalJigSawGame() : kaJigSawGame(kKindFinalJigSawGame) {}

bool kaFinalJigSawGame::isKindOf(int kind) const {
    return kind == kKindFinalJigSawGame || kind == kNodeContainer || kind == kNodeControl;
}

void kaFinalJigSawGame::start(xuiDocument* document) {
    if (getPuzzle() == nullptr) return;
    // 1. The puzzle's own picture and the document's infos, both needed.
    xuiImage* picture = findImage(L"puzzleback", getPuzzle());
    // Set before preparePieces, which cuts the pieces from this picture.
    setPicture(picture);
    const bool infos = collectImageInfos(document);
    if (picture == nullptr || !infos) return;
    picture->show();
    // 2-3. Homes at the infos' positions, no emboss.
    preparePieces(CutRule{Point{164, 87}, Point{7, 6}, Point{0, 0}, false});
}

void kaFinalJigSawGame::onCompleted() {
    playSound(kCompletedSound);
    if (xuiImage* marker = findImage(L"marker", getPuzzle())) marker->show();
    // The base update sets its own 0.53 seconds before calling onCompleted, so this value replaces
    // it.
    setStateLimit(kEndSeconds);
}

void kaFinalJigSawGame::onFinished() {
    if (xuiImage* marker = findImage(L"marker", getPuzzle())) marker->hide();
    if (getHost() != nullptr) getHost()->onFinalJigSawFinished();
}

}  // namespace lum
