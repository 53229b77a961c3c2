/*
 * Runs the silhouette stage: start moves the items into the box, which shuffles and lays them out,
 * and the objects then report being picked, placed or returned. A picked item moves under the
 * puzzle itself, which is also where placed ones are counted. placingStep_ goes from placing to
 * all placed when the eighth is down, and the next update that has a host shows the dialog once
 * and marks the stage done.
 */
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzle.h"

#include "minigames/finalpuzzle/kaFinalPuzzleHost.h"
#include "minigames/finalpuzzle/kaFinalPuzzleScrollItemBox.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzleObject.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {
namespace {

kaFinalSilhouettePuzzleObject* asObject(xuiNode* node) {
    return node != nullptr && node->isKindOf(kKindFinalSilhouetteObject)
               ? dynamic_cast<kaFinalSilhouettePuzzleObject*>(node)
               : nullptr;
}

}  // namespace

bool kaFinalSilhouettePuzzle::isKindOf(int kind) const {
    return kind == kKindFinalSilhouettePuzzle || kind == kNodeContainer || kind == kNodeControl;
}

void kaFinalSilhouettePuzzle::start(xuiControl* panel) {
    showPanel(this, panel);
    kaFinalPuzzleScrollItemBox* box = bindItemBox(L"finalsilhouettepuzzlescrollitembox");
    placingStep_ = kPlacing;
    auto* objects = dynamic_cast<xuiContainer*>(findNode(L"objects", kNodeContainer, this));
    if (objects == nullptr || box == nullptr) return;
    // From the end, because addItem takes the child out of this container: the children still to
    // visit keep their indices, and the home index noted for each item is its original one.
    for (int i = objects->getChildCount() - 1; i >= 0; --i) {
        kaFinalSilhouettePuzzleObject* object = asObject(objects->getChild(i));
        if (object == nullptr || !object->isItem()) continue;
        object->hide();
        object->setOwner(this);
        box->addItem(object);
    }
    box->prepare();
    box->layout();
}

void kaFinalSilhouettePuzzle::scrollLeft() {
    if (getItemBox() != nullptr) getItemBox()->scrollLeft();
}

void kaFinalSilhouettePuzzle::scrollRight() {
    if (getItemBox() != nullptr) getItemBox()->scrollRight();
}

void kaFinalSilhouettePuzzle::onObjectPicked(kaFinalPuzzleObject* object) {
    playSound(kPickedSound);
    // Over the scene while carried.
    if (object->isItem()) moveNode(object, this);
}

void kaFinalSilhouettePuzzle::onObjectPlaced(kaFinalPuzzleObject* object) {
    if (object->isItem() && getItemBox() != nullptr) getItemBox()->removeFromRow(object);
    // Once the step has left kPlacing, a further report cannot play the completed sound again.
    if (placingStep_ != kPlacing || placedObjects() < kObjects) return;
    playSound(kCompletedSound);
    placingStep_ = kAllPlaced;
}

void kaFinalSilhouettePuzzle::onObjectReturned(kaFinalPuzzleObject* object) {
    if (object->isItem() && getItemBox() != nullptr) getItemBox()->returnToRow(object);
}

int kaFinalSilhouettePuzzle::placedObjects() const {
    int placed = 0;
    for (int i = 0; i < getChildCount(); ++i) {
        kaFinalSilhouettePuzzleObject* object = asObject(getChild(i));
        if (object != nullptr && object->isPlaced()) ++placed;
    }
    return placed;
}

void kaFinalSilhouettePuzzle::update(float) {
    // Without a host the step stays kAllPlaced, so the dialog waits for one instead of being lost.
    if (placingStep_ != kAllPlaced || getHost() == nullptr) return;
    getHost()->showFinalPuzzleStage1Complete();
    placingStep_ = kDone;
}

void kaFinalSilhouettePuzzle::resetObjects() {
    for (xuiNode* node : xuiNodeSearchTraversal().findAll(this, kKindFinalSilhouetteObject)) {
        if (kaFinalSilhouettePuzzleObject* object = asObject(node)) object->setPlaced(false);
    }
    // Carried and placed objects hang under the puzzle itself: they go home
    // into the level's content, which leaves with them.
    bringHome(this);
    // Sends the items still in the box home too and drops the row's pointers before the level's
    // content goes.
    if (getItemBox() != nullptr) getItemBox()->returnAll();
    placingStep_ = kPlacing;
}

}  // namespace lum
