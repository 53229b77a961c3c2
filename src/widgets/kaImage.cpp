/*
 * Runs one tween at a time on a shared clock and draws the image whole or in part according to the
 * mode. The start methods set the mode and the clock, update turns the elapsed share into a step
 * of the wipe or the glide, and render reads the mode and the wipe value. Both tweens use the same
 * fields, so starting one replaces the other.
 */
#include "widgets/kaImage.h"

#include <algorithm>

#include "application/kaNodeKinds.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"

namespace lum {

kaImage::kaImage() : xuiImage(kKindGameImage) {}

bool kaImage::isKindOf(int kind) const { return kind == kKindGameImage || kind == kNodeImage || kind == kNodeControl; }

void kaImage::startValueTween(float from, float to, float seconds) {
    mode_ = kModeWipe;
    value_ = from;
    targetValue_ = to;
    duration_ = seconds;
    elapsed_ = 0.0f;
}

void kaImage::startMove(Point target, float seconds) {
    const Rect r = getRect(false);
    moveStart_ = Point{r.x, r.y};
    moveTarget_ = target;
    duration_ = seconds;
    elapsed_ = 0.0f;
    mode_ = kModePlain;
    if (seconds <= 0.0f) {
        // setPosition redraws the old and the new area and announces the change.
        duration_ = 0.0f;
        invalidate();
        setPosition(target);
        invalidate();
        return;
    }
    show();
    mode_ = kModeMove;
}

void kaImage::endTween() {
    mode_ = kModePlain;
    duration_ = 0.0f;
    elapsed_ = 0.0f;
}

void kaImage::stepWipe(float t) {
    if (elapsed_ >= duration_) {
        endTween();
        value_ = targetValue_;
    } else {
        // The share applies to what is left: from 0 to 1 over 1 s in updates of 0.25 s the value
        // goes 0.25, 0.625, 0.906, and the fourth update sets 1 itself.
        value_ = std::clamp(value_ + (targetValue_ - value_) * t, 0.0f, 1.0f);
    }
    invalidate();
}

void kaImage::stepMove(float t) {
    // Starting from the target lets the last update land on it exactly; before that, 10 to 15 at
    // half time gives 10 + 2 = 12.
    Point p = moveTarget_;
    if (elapsed_ >= duration_) {
        endTween();
    } else {
        p.x = moveStart_.x + static_cast<int>((moveTarget_.x - moveStart_.x) * t);
        p.y = moveStart_.y + static_cast<int>((moveTarget_.y - moveStart_.y) * t);
    }
    setPosition(p);
    invalidate();
}

void kaImage::update(float dt) {
    // 1. The engine image's fade and frames.
    xuiImage::update(dt);
    // 2. A tween runs only while it has a duration.
    if (duration_ <= 0.0f) return;
    elapsed_ += dt;
    const float t = std::min(elapsed_ / duration_, 1.0f);
    // 3-4.
    if (mode_ == kModeWipe)
        stepWipe(t);
    else if (mode_ == kModeMove)
        stepMove(t);
}

void kaImage::render(RenderContext& ctx) {
    xuiTexture* texture = getTexture();
    if ((mode_ != kModePart && mode_ != kModeWipe) || texture == nullptr) {
        xuiImage::render(ctx);
        return;
    }
    const Rect r = getRect(false);
    if (mode_ == kModePart) {
        ctx.drawTexture(Rect{partX_, partY_, r.w, r.h}, texture, r.x, r.y);
        return;
    }
    // The wipe reveals the image from its left edge as the value grows.
    const int w = static_cast<int>(value_ * static_cast<float>(r.w));
    // The width is truncated: a value of 0.5 on a rect 25 wide draws 12 pixels.
    if (w > 0) ctx.drawTexture(Rect{partX_, partY_, w, r.h}, texture, r.x + partX_, r.y);
}

}  // namespace lum
