/*
 * Runs a picture's delayed fades and timed moves as a state machine that update() steps. A fade
 * request only records its target, duration and delay; the base image gets the fade once the delay
 * has run out, and the item goes idle when its alpha reaches the end. Fades and moves share
 * duration_ and state_, so starting one replaces the other.
 */
#include "minigames/matchone/kaMatchOneGameItem.h"

namespace lum {

kaMatchOneGameItem::kaMatchOneGameItem(const kaMatchOneGameItem& other)
    : xuiImage(other), tile_(other.tile_), group_(other.group_), wildcard_(other.wildcard_), state_(other.state_) {}

void kaMatchOneGameItem::startFade(float target, float duration, float delay, int state) {
    setFadeTarget(target);
    duration_ = duration;
    delay_ = delay;
    state_ = state;
}

void kaMatchOneGameItem::moveTo(xuiControl* node, float duration) {
    // The node's position in the item's own coordinates (they may sit in
    // different containers).
    const Rect from = getRect(false);
    const Rect fromScreen = getRect(true);
    const Rect to = node->getRect(true);
    startX_ = from.x;
    startY_ = from.y;
    // Takes off the container's screen offset: an item at 10 that shows at 110, sent to a node at
    // 300, gets target 200.
    targetX_ = to.x - (fromScreen.x - from.x);
    targetY_ = to.y - (fromScreen.y - from.y);
    timer_ = 0.0f;
    duration_ = duration;
    state_ = kMoving;
}

void kaMatchOneGameItem::startImageFade() {
    if (duration_ <= 0.0f) {
        setAlpha(getFadeTarget());
        return;
    }
    setFadeDuration(duration_);
    setFadeElapsed(0.0f);
    setFadeDelay(0.0f);
}

void kaMatchOneGameItem::stepMove() {
    const Rect r = getRect(false);
    if (timer_ >= duration_) {
        // Lands on the exact target, because the truncated steps below can stop short of it.
        setRect(targetX_, targetY_, r.w, r.h, false);
        state_ = kIdle;
        return;
    }
    const float part = timer_ / duration_;
    setRect(startX_ + static_cast<int>(static_cast<float>(targetX_ - startX_) * part),
            startY_ + static_cast<int>(static_cast<float>(targetY_ - startY_) * part), r.w, r.h, false);
}

void kaMatchOneGameItem::update(float dt) {
    xuiImage::update(dt);
    timer_ += dt;
    switch (state_) {
    case kWaitingToFadeIn:
    case kWaitingToFadeOut:
        delay_ -= dt;
        if (delay_ > 0.0f) break;
        startImageFade();
        // Even a fade of no duration passes through the fading state; the next update sees the
        // final alpha and goes idle.
        state_ = state_ == kWaitingToFadeIn ? kFadingIn : kFadingOut;
        break;
    case kFadingIn:
        if (getAlpha() >= 1.0f) state_ = kIdle;
        break;
    case kFadingOut:
        if (getAlpha() <= 0.0f) state_ = kIdle;
        break;
    case kMoving: stepMove(); break;
    default: break;
    }
}

}  // namespace lum
