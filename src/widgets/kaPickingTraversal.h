#pragma once
// Finds the topmost drawn node under a point like xuiPickingTraversal, but
// tests pictures against their pixels: a transparent pixel (alpha 0) of an
// image, check box, slider, jigsaw piece or final-puzzle object lets the
// point fall through to the node below. The item list and floating score
// texts are never picked, so they never turn the cursor into a hand.
//
// Each pick operation takes the point in the node's container coordinates
// and returns the node or null.
#include "traversal/xuiPickingTraversal.h"

namespace lum {

class xuiButton;
class xuiCheckbox;
class xuiControl;
class xuiImage;
class xuiSlider;

class kaPickingTraversal : public xuiPickingTraversal {
public:
    xuiNode* visit(xuiNode* node, int x, int y, int depth) override;

    // True when the last pick from the root found its node inside a use's target.
    bool pickedThroughUse() const { return throughUse_; }

    // Rectangle only.
    virtual xuiNode* pickButton(xuiButton* button, int x, int y);
    virtual xuiNode* pickControl(xuiControl* control, int x, int y);
    // The texture of the box's state; no texture: not picked.
    virtual xuiNode* pickCheckbox(xuiCheckbox* checkbox, int x, int y);
    // The untransformed texture, even for a rotated image; no texture: not picked.
    virtual xuiNode* pickImage(xuiImage* image, int x, int y);
    // The back texture, else the same pixel of the normal knob texture (taken
    // at the slider's corner, wherever the knob stands).
    virtual xuiNode* pickSlider(xuiSlider* slider, int x, int y);
    // The transformed copy, else the texture; with neither the rectangle decides.
    virtual xuiNode* pickFinalPuzzleObject(xuiControl* object, int x, int y);
    // The transformed copy, else the texture; no texture: not picked.
    virtual xuiNode* pickJigSawPiece(xuiControl* piece, int x, int y);
    // The transformed copy, else the texture; no texture: picked.
    virtual xuiNode* pickRotatedImage(xuiImage* image, int x, int y);

private:
    bool throughUse_ = false;
};

}  // namespace lum
