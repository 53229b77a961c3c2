/*
 * Runs a push button: mouse events move it between its states, and a release inside the pushed
 * button arms a click that render() and then update() carry on to onClick(). Events are compared
 * with the same container-relative rectangle that render() draws at. The states pick the texture,
 * font and caption offset, and each change of state asks for a redraw, which is also what lets an
 * armed click advance.
 */
#include "controls/xuiButton.h"

#include <algorithm>

#include "base/Numbers.h"
#include "driver/DisplayDriver.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "controls/xuiLabel.h"
#include "audio/xuiSFX.h"
#include "render/xuiTexture.h"
#include "tree/xuiDocument.h"

namespace lum {

namespace {

constexpr float kDisabledCaptionAlpha = 0.6f;
constexpr int kLeftButton = 1;
constexpr int kLeftButtonMask = 1;

// 0.5 becomes 127, the fraction of 127.5 being cut, and 1.2 becomes 255.
int alphaByte(float alpha) { return clampedToInt(alpha * 255.0, 0, 255); }

}  // namespace

// Unlike moveTo(), this overwrites any value given by setCaptionAlpha() and redraws even when the
// state stays the same.
void xuiButton::setState(int state) {
    state_ = state;
    captionAlpha_ = state == kButtonDisabled ? kDisabledCaptionAlpha : 1.0f;
    invalidate();
}

void xuiButton::moveTo(int state) {
    if (state == state_) return;
    state_ = state;
    invalidate();
}

void xuiButton::setAlpha(float alpha) {
    alpha_ = alpha;
    // The alpha is stored in the surface, so buttons sharing a texture share it too, and a texture
    // assigned later keeps its own alpha until the next call.
    for (xuiTexture* texture : textures_) {
        if (texture != nullptr && texture->getSurface() != nullptr) {
            texture->getSurface()->alpha = static_cast<uint8_t>(alphaByte(alpha));
        }
    }
    invalidate();
}

void xuiButton::setCaptionAlpha(float alpha) {
    captionAlpha_ = alpha;
    invalidate();
}

void xuiButton::setCaption(const std::wstring& caption) {
    caption_ = caption;
    invalidate();
}

xuiTexture* xuiButton::getTexture(int state) const { return validState(state) ? textures_[state] : nullptr; }

void xuiButton::setTexture(int state, xuiTexture* texture) {
    if (validState(state)) textures_[state] = texture;
}

xuiFont* xuiButton::getFont(int state) const { return validState(state) ? fonts_[state] : nullptr; }

void xuiButton::setFont(int state, xuiFont* font) {
    if (validState(state)) fonts_[state] = font;
}

Point xuiButton::getCaptionOffset(int state) const { return validState(state) ? captionOffsets_[state] : Point{}; }

void xuiButton::setCaptionOffset(int state, Point offset) {
    if (validState(state)) captionOffsets_[state] = offset;
}

void xuiButton::dropClick() {
    clickPending_ = false;
    clickFired_ = false;
}

unsigned xuiButton::renderPasses() {
    const xuiDocument* document = findDocument();
    return document != nullptr ? document->getRenderPasses() : 0;
}

void xuiButton::flagsChanged(int flags) {
    xuiControl::flagsChanged(flags);
    if ((flags & kNodeRender) == 0) dropClick();
}

void xuiButton::update(float seconds) {
    (void)seconds;
    // The fired test must come first. If the release saw pass count 7, an update still at 7 waits;
    // after the drawing the count may be 8, which the second test alone would take for a stale
    // click. Outside any document both counts are 0, so a pending click simply waits to be drawn.
    if (clickFired_) {
        // Both marks are cleared before the hook runs, so a handler that re-enters update() can't
        // deliver the same click twice.
        dropClick();
        onClick();
    } else if (clickPending_ && renderPasses() != passesAtRelease_) {
        // A pass since the release went by without drawing it: the click is stale.
        dropClick();
    }
}

void xuiButton::render(RenderContext& ctx) {
    const Rect r = getRect(false);
    // 1. The state's texture, its top-left part the size of the button.
    const bool known = validState(state_);
    if (known && textures_[state_] != nullptr) ctx.drawTexture(Rect{0, 0, r.w, r.h}, textures_[state_], r.x, r.y);
    // 2. The caption, centred.
    xuiFont* font = known && fonts_[state_] != nullptr ? fonts_[state_] : defaultFont_;
    ctx.setFont(font);
    ctx.setHAlign(kAlignCentre);
    ctx.setVAlign(kGlyphCentre);
    // A button at x 10 with width 100 gets 50 + 10 - 1 = 59; odd sizes round down. The state's
    // offset and the global one are then added to this centre.
    const int cx = r.w / 2 + r.x - 1;
    const int cy = r.h / 2 + r.y - 1;
    const Point offset = getCaptionOffset(state_);
    ctx.setTextAlpha(alphaByte(captionAlpha_));
    ctx.drawTextMultiline(caption_.c_str(), cx + offset.x + globalCaptionOffset_.x,
                          cy + offset.y + globalCaptionOffset_.y);
    // 3. The released button is on the screen now: the click may go out.
    if (clickPending_) clickFired_ = true;
}

bool xuiButton::handleEvent(const InputEvent& event) {
    if (state_ == kButtonDisabled) return false;
    bool consumed = false;
    switch (event.type) {
    case kInputMouseMotion: consumed = onMotion(event.motion); break;
    case kInputButtonDown: consumed = event.button.button == kLeftButton && onPress(event.button); break;
    case kInputButtonUp: consumed = event.button.button == kLeftButton && onRelease(event.button); break;
    default: break;
    }
    if (consumed) invalidate();
    return consumed;
}

bool xuiButton::onMotion(const InputMotion& motion) {
    const bool in = inside(motion.x, motion.y);
    // While the left button is held, hover is never entered, so dragging across a button neither
    // highlights it nor plays the rollover sound.
    if (motion.state & kLeftButtonMask) {
        // Dragging: only a button pressed here follows the pointer.
        if (state_ == kButtonPushedOutside && in) {
            moveTo(kButtonPushed);
            return true;
        }
        if (state_ == kButtonPushed && !in) {
            moveTo(kButtonPushedOutside);
            return true;
        }
        return false;
    }
    // Only the motion that enters or leaves the button is consumed; moves that stay inside return
    // false and go on to other controls.
    if (state_ == kButtonNormal && in) {
        moveTo(kButtonHover);
        if (rolloverSound_ != nullptr) rolloverSound_->play();
        return true;
    }
    if (state_ == kButtonHover && !in) {
        moveTo(kButtonNormal);
        return true;
    }
    // A button left pushed stays so until a release.
    return false;
}

bool xuiButton::onPress(const InputButton& button) {
    // A press counts only from the hover state, so a motion event must have reached the button
    // before it.
    if (state_ != kButtonHover || !inside(button.x, button.y)) return false;
    moveTo(kButtonPushed);
    if (pushSound_ != nullptr) pushSound_->play();
    return true;
}

bool xuiButton::onRelease(const InputButton& button) {
    const bool in = inside(button.x, button.y);
    // Read before moveTo() replaces the state. A release outside still counts as pressed here and
    // is consumed, but arms no click.
    const bool pressedHere = state_ == kButtonPushed || state_ == kButtonPushedOutside;
    if (state_ == kButtonPushed && in) {
        clickPending_ = true;
        passesAtRelease_ = renderPasses();
    }
    moveTo(in ? kButtonHover : kButtonNormal);
    return pressedHere;
}

}  // namespace lum
