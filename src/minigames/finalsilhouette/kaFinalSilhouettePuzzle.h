#pragma once
// The first stage of the final puzzle: a scene with eight silhouettes and
// the cargo waiting in the item box; each object dragged onto its silhouette
// stays there. Eight placed objects end the stage and the application shows
// its dialog. The level content is moved in by the application and taken out
// after resetObjects.
#include "minigames/finalpuzzle/kaFinalPuzzle.h"

namespace lum {

class kaFinalSilhouettePuzzle : public kaFinalPuzzle {
public:
    enum PlacingStep : int { kPlacing = 0, kAllPlaced = 1, kDone = 2 };
    static constexpr int kObjects = 8;

    kaFinalSilhouettePuzzle() : kaFinalPuzzle(kKindFinalSilhouettePuzzle) {}

    bool isKindOf(int kind) const override;
    bool handleEvent(const InputEvent&) override { return false; }
    void update(float dt) override;
    void onObjectPicked(kaFinalPuzzleObject* object) override;
    void onObjectPlaced(kaFinalPuzzleObject* object) override;
    void onObjectReturned(kaFinalPuzzleObject* object) override;
    void resetObjects() override;

    void start(xuiControl* panel);
    // The box one item further; nothing at either end.
    void scrollLeft();
    void scrollRight();
    int getPlacingStep() const { return placingStep_; }
    int placedObjects() const;

private:
    int placingStep_ = kPlacing;
};

}  // namespace lum
