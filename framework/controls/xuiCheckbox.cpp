/*
 * Draws a check box from one texture per state and flips it on a left press. Hover is part of the
 * state: motion events switch between the plain and hover form of off or on, while toggle()
 * crosses from one pair to the other. The hit area is stored relative to the box and moved to its
 * position at each test.
 */
#include "controls/xuiCheckbox.h"

#include "render/RenderContext.h"
#include "audio/xuiSFX.h"

namespace lum {

void xuiCheckbox::setState(int state) {
    if (state == state_) return;
    state_ = state;
    invalidateRect(getRect(false));
}

xuiTexture* xuiCheckbox::getTexture(int state) const { return validState(state) ? textures_[state] : nullptr; }

void xuiCheckbox::setTexture(int state, xuiTexture* texture) {
    if (validState(state)) textures_[state] = texture;
}

Point xuiCheckbox::getOffset(int state) const { return validState(state) ? offsets_[state] : Point{}; }

void xuiCheckbox::setOffset(int state, Point offset) {
    if (validState(state)) offsets_[state] = offset;
}

void xuiCheckbox::onRectChanged(int x, int y, int w, int h) {
    (void)x, (void)y;
    // Starts at 0, 0 because inHitArea() adds the box's position. A setRect() without notify
    // doesn't come through here and leaves the hit area as it was.
    if (!fixedHitRect_) hitRect_ = Rect{0, 0, w, h};
}

void xuiCheckbox::render(RenderContext& ctx) {
    if (!validState(state_) || textures_[state_] == nullptr) return;
    const Rect r = getRect(false);
    const Point offset = offsets_[state_];
    ctx.drawTexture(Rect{0, 0, r.w, r.h}, textures_[state_], r.x + offset.x, r.y + offset.y);
}

bool xuiCheckbox::inHitArea(int x, int y) {
    const Rect r = getRect(false);
    // A hit area of 5, 5, 20, 20 in a box at 100, 50 is tested as 105, 55, 20, 20.
    return Rect{hitRect_.x + r.x, hitRect_.y + r.y, hitRect_.w, hitRect_.h}.contains(x, y);
}

bool xuiCheckbox::handleEvent(const InputEvent& event) {
    if (event.type == kInputMouseMotion) {
        // With or without buttons held.
        if (inHitArea(event.motion.x, event.motion.y)) {
            if (state_ == kCheckboxOff) setState(kCheckboxOffHover);
            if (state_ == kCheckboxOn) setState(kCheckboxOnHover);
            return true;
        }
        // Leaving the box isn't consumed, so the same motion can still reach the control the
        // pointer has moved onto.
        if (state_ == kCheckboxOffHover) setState(kCheckboxOff);
        if (state_ == kCheckboxOnHover) setState(kCheckboxOn);
        return false;
    }
    if (event.type == kInputButtonDown && event.button.button == 1 && inHitArea(event.button.x, event.button.y)) {
        toggle();
        return true;
    }
    return false;
}

void xuiCheckbox::toggle() {
    // The plain texture shows until the pointer moves again.
    if (state_ == kCheckboxOff || state_ == kCheckboxOffHover) {
        // Switching on plays both sounds, this one first; switching off plays the toggle sound
        // alone.
        if (switchOnSound_ != nullptr) switchOnSound_->play();
        setState(kCheckboxOn);
    } else {
        setState(kCheckboxOff);
    }
    if (toggleSound_ != nullptr) toggleSound_->play();
}

}  // namespace lum
