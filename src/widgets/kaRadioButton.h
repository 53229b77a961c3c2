#pragma once
// A group of check boxes of which exactly one is on: the container's
// children are the boxes; switching one on switches the one chosen before
// off, and a box switched off (or merely hovered) is turned on again, once
// per update. The choices of children 0, 1 and 2 are mirrored on up to three
// linked boxes elsewhere in the document. Children that are no check box are
// passed over; a group without boxes does nothing.
#include "tree/xuiContainer.h"

namespace lum {

class xuiCheckbox;

class kaRadioButton : public xuiContainer {
public:
    static constexpr int kLinkedBoxes = 3;

    kaRadioButton();

    bool isKindOf(int kind) const override;

    int getChosenIndex() const { return chosen_; }
    // The mirror of child i (0 to 2); other indexes are ignored (and give null).
    void setLinkedBox(int i, xuiCheckbox* box);
    xuiCheckbox* getLinkedBox(int i) const;

    void update(float dt) override;

private:
    xuiCheckbox* box(int i) const;
    void setChoice(int i, int state);

    int chosen_ = 0;
    xuiCheckbox* linked_[kLinkedBoxes] = {};
};

}  // namespace lum
