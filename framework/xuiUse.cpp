/*
 * Refuses a target the use is inside, and flags following so that only the outermost Follow clears
 * it.
 */
#include "xuiUse.h"

namespace lum {

bool xuiUse::setTarget(xuiControl* target) {
    if (target != nullptr && isInside(target)) return false;
    target_ = target;
    return true;
}

xuiUse::Follow::Follow(xuiUse& use) : use_(use), entered_(!use.following_) {
    if (entered_) use_.following_ = true;
}

xuiUse::Follow::~Follow() {
    if (entered_) use_.following_ = false;
}

}  // namespace lum
