/*
 * Sorts drawn controls by kind and gives the ones it knows a hit test of their own, while the
 * remaining nodes go to the base traversal. The picture tests check the rectangle first and then
 * one pixel, whose position is measured from that rectangle's corner. A null result means the
 * point missed, so the search may go on elsewhere. The one state kept between calls is
 * throughUse_, cleared at the start of a pick and set as a hit is passed back up.
 */
#include "widgets/kaPickingTraversal.h"

#include "application/kaNodeKinds.h"
#include "controls/xuiButton.h"
#include "controls/xuiCheckbox.h"
#include "controls/xuiImage.h"
#include "controls/xuiSlider.h"
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"
#include "render/xuiTexture.h"
#include "widgets/kaFloatingPoints.h"

namespace lum {

namespace {

bool opaqueAt(const xuiTexture* texture, const Rect& r, int x, int y) {
    // Callers have already checked that r contains the point, so the offsets are not negative.
    // With r at (100, 50), the point (103, 52) reads pixel (3, 2).
    return texture->getPixelAlpha(x - r.x, y - r.y) != 0;
}

// The copy drawn for a rotated or scaled picture, else its texture; null for a
// control that is no image.
xuiTexture* drawnTexture(xuiControl* control) {
    auto* image = dynamic_cast<xuiImage*>(control);
    if (image == nullptr) return nullptr;
    return image->getTransformedCopy() != nullptr ? image->getTransformedCopy() : image->getTexture();
}

}  // namespace

xuiNode* kaPickingTraversal::visit(xuiNode* node, int x, int y, int depth) {
    // A depth of -1 marks the root call, where the answer left by the previous pick is dropped.
    if (depth == -1) throughUse_ = false;
    // A maxDepth_ of -1 means no limit; a maxDepth_ of 3 still admits depth 2 but not depth 3.
    const bool drawn = node->hasFlags(kNodeTraverse | kNodeRender) && (maxDepth_ == -1 || depth < maxDepth_);
    if (drawn && node->isKindOf(kNodeControl)) {
        auto* control = static_cast<xuiControl*>(node);
        // The first matching kind returns, so order matters: pieces and puzzle objects come before
        // the image test, and one that also answers to kNodeImage is still tested against its
        // transformed copy.
        if (node->isKindOf(kKindJigSawPiece)) return pickJigSawPiece(control, x, y);
        if (node->isKindOf(kKindFinalPuzzleObject) || node->isKindOf(kKindFinalSilhouetteObject))
            return pickFinalPuzzleObject(control, x, y);
        if (node->isKindOf(kNodeImage)) return pickImage(static_cast<xuiImage*>(node), x, y);
        if (node->isKindOf(kNodeButton)) return pickButton(static_cast<xuiButton*>(node), x, y);
        if (node->isKindOf(kNodeCheckbox)) return pickCheckbox(static_cast<xuiCheckbox*>(node), x, y);
        if (node->isKindOf(kNodeSlider)) return pickSlider(static_cast<xuiSlider*>(node), x, y);
        // Returning here, instead of going on to the base traversal, also keeps anything inside
        // these nodes from being picked.
        if (node->isKindOf(kKindItemList) || node->isKindOf(kNodeFloatingPoints)) return nullptr;
    }
    // Nodes that failed the drawn test arrive here too and are left to the base class.
    xuiNode* picked = xuiPickingTraversal::visit(node, x, y, depth);
    if (picked != nullptr && node->isKindOf(kNodeUse)) throughUse_ = true;
    return picked;
}

xuiNode* kaPickingTraversal::pickButton(xuiButton* button, int x, int y) { return pickControl(button, x, y); }

xuiNode* kaPickingTraversal::pickControl(xuiControl* control, int x, int y) {
    return control->getRect(false).contains(x, y) ? control : nullptr;
}

xuiNode* kaPickingTraversal::pickCheckbox(xuiCheckbox* checkbox, int x, int y) {
    const Rect r = checkbox->getRect(false);
    if (!r.contains(x, y)) return nullptr;
    // The picture can differ between states, so the same point may hit in one state and miss in
    // another.
    const xuiTexture* texture = checkbox->getTexture(checkbox->getState());
    return texture != nullptr && opaqueAt(texture, r, x, y) ? checkbox : nullptr;
}

xuiNode* kaPickingTraversal::pickImage(xuiImage* image, int x, int y) {
    const Rect r = image->getRect(false);
    if (!r.contains(x, y)) return nullptr;
    const xuiTexture* texture = image->getTexture();
    return texture != nullptr && opaqueAt(texture, r, x, y) ? image : nullptr;
}

xuiNode* kaPickingTraversal::pickSlider(xuiSlider* slider, int x, int y) {
    const Rect r = slider->getRect(false);
    if (!r.contains(x, y)) return nullptr;
    const xuiTexture* back = slider->getBackTexture();
    if (back != nullptr && opaqueAt(back, r, x, y)) return slider;
    const xuiTexture* knob = slider->getKnobTexture(kKnobNormal);
    return knob != nullptr && opaqueAt(knob, r, x, y) ? slider : nullptr;
}

xuiNode* kaPickingTraversal::pickFinalPuzzleObject(xuiControl* object, int x, int y) {
    // An object may name a smaller rectangle that counts as being over it.
    auto* puzzleObject = dynamic_cast<kaFinalPuzzleObject*>(object);
    // A silhouette or other object that is not a kaFinalPuzzleObject makes the cast null and is
    // tested on its full rectangle.
    const Rect r = puzzleObject != nullptr && puzzleObject->hasHitRect() ? puzzleObject->getHitRect()
                                                                         : object->getRect(false);
    if (!r.contains(x, y)) return nullptr;
    const xuiTexture* texture = drawnTexture(object);
    // The null test has to come first, as opaqueAt uses the pointer unchecked.
    return texture == nullptr || opaqueAt(texture, r, x, y) ? object : nullptr;
}

xuiNode* kaPickingTraversal::pickJigSawPiece(xuiControl* piece, int x, int y) {
    const Rect r = piece->getRect(false);
    if (!r.contains(x, y)) return nullptr;
    const xuiTexture* texture = drawnTexture(piece);
    return texture != nullptr && opaqueAt(texture, r, x, y) ? piece : nullptr;
}

xuiNode* kaPickingTraversal::pickRotatedImage(xuiImage* image, int x, int y) {
    const Rect r = image->getRect(false);
    if (!r.contains(x, y)) return nullptr;
    const xuiTexture* texture = drawnTexture(image);
    return texture == nullptr || opaqueAt(texture, r, x, y) ? image : nullptr;
}

}  // namespace lum
