#pragma once
// What a player could click right now: the controls of the root document that
// are drawn and take events (the whole chain of parents too), on screen, and
// found by the game's own picking at their centre (nothing drawn over them).
#include <vector>

#include "base/Rect.h"

namespace lum {
class kaApplication;
class xuiControl;
}  // namespace lum

namespace soak_test {

struct Target {
    lum::xuiControl* control = nullptr;
    lum::Rect rect;  // on screen
    bool button = false;
    bool enabled = true;  // a button that is not disabled; every other control
};

inline lum::Point centreOf(const Target& target) {
    return lum::Point{target.rect.x + target.rect.w / 2, target.rect.y + target.rect.h / 2};
}

// Drawn and taking events, in tree order; containers that only hold other
// controls (pages, panels) are left out. Nothing is picked yet.
std::vector<Target> shownTargets(lum::kaApplication& app);
// The game's picking at (x, y) finds the target or a node inside it.
bool isPickedAt(lum::kaApplication& app, const Target& target, int x, int y);
// The shown targets picked at their centre.
std::vector<Target> liveTargets(lum::kaApplication& app);

}  // namespace soak_test
