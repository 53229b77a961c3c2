#pragma once
// Offers one input event to a tree, topmost first, until a control takes it.
//
// Only nodes with the traverse and events bits are offered anything. A
// container is offered the event itself first; if it doesn't take it, its
// children are, from the last (drawn on top) to the first, with mouse
// coordinates made local to the container. A group offers its children last
// first too. The first handleEvent that returns true ends the whole walk.
// Key and joystick events pass unchanged.
#include <vector>

#include "driver/InputEvent.h"
#include "base/Rect.h"
#include "traversal/xuiTraversal.h"

namespace lum {

class xuiContainer;
class xuiControl;
class xuiGroup;

class xuiEventTraversal : public xuiTraversal {
public:
    explicit xuiEventTraversal(const InputEvent& event);

    // Nothing for an event of type 0.
    void traverse(xuiNode* root) override;
    // Each returns true to go on, false once a control took the event.
    virtual bool traverseChecked(xuiNode* root);
    virtual bool visitContainer(xuiContainer* container);
    virtual bool visitControl(xuiControl* control);
    virtual bool visitGroup(xuiGroup* group);
    virtual bool visit(xuiNode* node);

    // True once a control has taken the event.
    bool wasConsumed() const { return consumed_; }

private:
    InputEvent event_;
    std::vector<Point> offsets_;
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool consumed_ = false;
};

}  // namespace lum
