#pragma once
// Shows another control of the same document in its own place in the tree:
// the use stands where its target is (its rect is the target's), but is
// updated, drawn and offered events at its own place in the walk, so it can
// show a control above nodes that would otherwise hide it. The target is not
// owned.
//
// A plain control target is drawn, stepped and handed events directly. A
// container target gets walks of its own (update, rendering, events); a use
// of a container never consumes an event, so the dispatch goes on below it.
//
// A use must never lead a walk back into itself: setTarget refuses the use
// itself and its ancestors, and because the tree may change after that (or
// two uses may point into each other's subtrees), every walk that follows a
// use into its target holds a Follow for it; a use already being followed
// refuses a second entry, so no document makes picking, update, render or
// event dispatch recurse without end.
#include "controls/xuiControl.h"

namespace lum {

class xuiUse : public xuiControl {
public:
    xuiUse() : xuiControl(kNodeUse) {}

    xuiControl* getTarget() const { return target_; }
    // False, and the target unchanged, for the use itself or an ancestor of it.
    bool setTarget(xuiControl* target);

    // The target's rect, which the use also keeps as its own; absolute means
    // moved by the use's container ancestors, where the use draws it. All
    // zero without a target.
    Rect getRect(bool absolute) override;
    void update(float seconds) override;
    void render(RenderContext& ctx) override;
    bool handleEvent(const InputEvent& event) override;

    // Held while following the use into its target; false when the use is
    // already being followed further up the same walk.
    class Follow {
    public:
        explicit Follow(xuiUse& use);
        ~Follow();
        Follow(const Follow&) = delete;
        Follow& operator=(const Follow&) = delete;
        explicit operator bool() const { return entered_; }

    private:
        xuiUse& use_;
        bool entered_;
    };

private:
    xuiControl* target_ = nullptr;
    bool following_ = false;
};

}  // namespace lum
