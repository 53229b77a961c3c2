/*
 * Reads the pointer position once and sets a container's direct child buttons to hover or normal
 * by their absolute rects.
 */
#include "widgets/kaHoverStates.h"

#include "controls/xuiButton.h"
#include "controls/xuiCursor.h"
#include "tree/xuiContainer.h"

namespace lum {

namespace {

bool touches(const Rect& r, Point p) { return r.x <= p.x && p.x <= r.x + r.w && r.y <= p.y && p.y <= r.y + r.h; }

}  // namespace

void setChildButtonHover(xuiNode* parent, bool includeDisabled) {
    if (parent == nullptr || !parent->isKindOf(kNodeContainer)) return;
    auto* container = dynamic_cast<xuiContainer*>(parent);
    if (container == nullptr) return;
    const Point mouse = getMousePosition();
    for (int i = 0; i < container->getChildCount(); ++i) {
        xuiControl* child = container->getChild(i);
        if (!child->isKindOf(kNodeButton)) continue;
        auto* button = dynamic_cast<xuiButton*>(child);
        // The test comes before setState, which would replace kButtonDisabled; with
        // includeDisabled set, a disabled button does turn to hover or normal.
        if (button == nullptr || (!includeDisabled && button->getState() == kButtonDisabled)) continue;
        button->setState(touches(button->getRect(true), mouse) ? kButtonHover : kButtonNormal);
    }
}

}  // namespace lum
