#include "widgets/kaRadioButton.h"

#include "application/kaNodeKinds.h"
#include "controls/xuiCheckbox.h"

namespace lum {

kaRadioButton::kaRadioButton() : xuiContainer(kKindRadioButton) {}

bool kaRadioButton::isKindOf(int kind) const {
    return kind == kKindRadioButton || kind == kNodeContainer || kind == kNodeControl;
}

void kaRadioButton::setLinkedBox(int i, xuiCheckbox* box) {
    if (i >= 0 && i < kLinkedBoxes) linked_[i] = box;
}

xuiCheckbox* kaRadioButton::getLinkedBox(int i) const { return i >= 0 && i < kLinkedBoxes ? linked_[i] : nullptr; }

xuiCheckbox* kaRadioButton::box(int i) const {
    xuiControl* child = getChild(i);
    if (child == nullptr || !child->isKindOf(kNodeCheckbox)) return nullptr;
    return dynamic_cast<xuiCheckbox*>(child);
}

// The child and its mirror take the state (each box redraws itself).
void kaRadioButton::setChoice(int i, int state) {
    if (xuiCheckbox* child = box(i)) child->setState(state);
    if (xuiCheckbox* mirror = getLinkedBox(i)) mirror->setState(state);
}

void kaRadioButton::update(float dt) {
    xuiContainer::update(dt);
    // 1. A box just switched on becomes the choice; the one before goes off.
    for (int i = 0; i < getChildCount(); ++i) {
        const xuiCheckbox* child = box(i);
        if (i == chosen_ || child == nullptr || child->getState() != kCheckboxOn) continue;
        setChoice(chosen_, kCheckboxOff);
        chosen_ = i;
        // The new choice is on already; its mirror follows at once.
        if (xuiCheckbox* mirror = getLinkedBox(i)) mirror->setState(kCheckboxOn);
        return;
    }
    // 2. No box is plainly on (the choice was clicked off, or the pointer
    // rests on it): the choice is on again, when it is a box at all.
    if (box(chosen_) == nullptr) return;
    for (int i = 0; i < getChildCount(); ++i) {
        const xuiCheckbox* child = box(i);
        if (child != nullptr && child->getState() == kCheckboxOn) return;
    }
    setChoice(chosen_, kCheckboxOn);
}

}  // namespace lum
