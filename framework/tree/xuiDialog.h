#pragma once
// The base of the game's dialogs: a container with open and close hooks and
// the two nodes a dialog stands between (both none here; either may be a
// node of any kind). No node is built as kind 6 itself: a dialog class
// answers that kind through its own isKindOf, and the subclass gives the
// type id.
#include "tree/xuiContainer.h"

namespace lum {

class xuiDialog : public xuiContainer {
public:
    explicit xuiDialog(int type) : xuiContainer(type) {}

    virtual void open() {}
    virtual void close() {}
    virtual xuiNode* getOverlay() { return nullptr; }
    virtual xuiNode* getUnderlay() { return nullptr; }
};

}  // namespace lum
