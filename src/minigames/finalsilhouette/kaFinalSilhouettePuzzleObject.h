#pragma once
// A cargo object of the final silhouette puzzle: a final-puzzle object that
// keeps its scale and angle when it is picked up and centres on the pointer
// by the size of the picture it draws.
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"

namespace lum {

class kaFinalSilhouettePuzzleObject : public kaFinalPuzzleObject {
public:
    kaFinalSilhouettePuzzleObject() : kaFinalPuzzleObject(kKindFinalSilhouetteObject) {}

    bool isKindOf(int kind) const override;
    void pickUp() override;
    void moveCentredTo(int x, int y) override;
};

}  // namespace lum
