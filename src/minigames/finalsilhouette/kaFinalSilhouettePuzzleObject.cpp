/*
 * Centres an object on a point by half its image size: a 40 by 30 picture at (100, 80) gets its
 * corner at (80, 65).
 */
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzleObject.h"

namespace lum {

bool kaFinalSilhouettePuzzleObject::isKindOf(int kind) const {
    return kind == kKindFinalSilhouetteObject || kind == kNodeImage || kind == kNodeControl;
}

void kaFinalSilhouettePuzzleObject::pickUp() { takeInHand(); }

void kaFinalSilhouettePuzzleObject::moveCentredTo(int x, int y) {
    setPositionXY(x - getImageWidth() / 2, y - getImageHeight() / 2);
}

}  // namespace lum
