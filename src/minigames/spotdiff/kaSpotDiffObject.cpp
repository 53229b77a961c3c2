/*
 * Animates a found difference. startFoundAnimation remembers its place, parent and child index and
 * moves it into the game; update runs the pulse, then startFlight sets speed and fade, and fly
 * lifts it until returnHome puts it back hidden and the game is told.
 */
#include "minigames/spotdiff/kaSpotDiffObject.h"

#include <cmath>
#include <memory>

#include "minigames/picture/kaImageFrame.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "tree/xuiContainer.h"

namespace lum {
namespace {

kaSpotDiffGame* gameAbove(xuiNode* node) {
    // The nearest game up the tree wins; null means there is none.
    for (; node != nullptr; node = node->getParent()) {
        if (node->isKindOf(kKindSpotDiffGame)) return dynamic_cast<kaSpotDiffGame*>(node);
    }
    return nullptr;
}

}  // namespace

void kaSpotDiffObject::startFoundAnimation() {
    elapsed_ = 0.0f;
    found_ = true;
    const Rect r = getRect(true);
    start_ = Point{r.x, r.y};
    homeParent_ = dynamic_cast<xuiContainer*>(getParent());
    game_ = homeParent_ != nullptr ? gameAbove(homeParent_->getParent()) : nullptr;
    if (game_ == nullptr) {
        // Nowhere to fly over both pictures: found where it is.
        hide();
        state_ = kIdle;
        return;
    }
    homeIndex_ = homeParent_->indexOf(this);
    state_ = kGrowing;
    pulse_.start(kPulseSeconds);
    game_->addChild(takeFromParent(this));
    moveToScreen(*this, start_.x, start_.y, r.w, r.h);
}

void kaSpotDiffObject::returnHome() {
    // found_ stays true on purpose of the count: the game takes found and idle together to mean
    // gone.
    if (state_ == kIdle) return;
    returnToParent(*this, homeParent_, homeIndex_, game_);
    setAlpha(1.0f);
    setFadeTarget(1.0f);
    setFadeDuration(0.0f);
    setScale(1.0f, 1.0f);
    setAngle(getAngle());
    moveToScreen(*this, start_.x, start_.y, imageFrameWidth(*this), imageFrameHeight(*this));
    hide();
    state_ = kIdle;
}

void kaSpotDiffObject::update(float dt) {
    xuiImage::update(dt);
    if (!found_ || state_ == kIdle) return;
    elapsed_ += dt;
    if (state_ == kFlying) return fly();
    const bool over = pulse_.advance();
    state_ = pulse_.getState();
    kaPicturePulse::apply(*this, pulse_.getScale(), start_.x, start_.y);
    if (over) startFlight();
}

void kaSpotDiffObject::startFlight() {
    elapsed_ = 0.0f;
    state_ = kFlying;
    // For height 40 and start y 200, dy is -240 and ny -1, giving a velocity of -15 and an
    // acceleration of -0.5.
    const float dy = -static_cast<float>(getImageHeight() + start_.y);
    // Straight up; an object already at the top still goes up, never nowhere.
    const float length = std::fabs(dy);
    const float ny = length > 0.0f ? dy / length : -1.0f;
    accelerationX_ = 0.0f;
    accelerationY_ = ny * kAcceleration;
    velocityX_ = 0.0f;
    velocityY_ = ny * kSpeed;
    setFadeTarget(0.0f);
    setFadeDuration(kFlightFadeSeconds);
    setFadeElapsed(0.0f);
    setFadeDelay(0.0f);
}

void kaSpotDiffObject::fly() {
    const float t = elapsed_;
    const Rect r = getRect(true);
    // The step is added to the current place while t is the whole flight time, so the object
    // speeds up. From y 200, t 0.1 gives 198, and t 0.2 then gives 194.
    const int x = static_cast<int>(r.x + velocityX_ * t + accelerationX_ * t * t * 0.5f);
    const int y = static_cast<int>(r.y + velocityY_ * t + accelerationY_ * t * t * 0.5f);
    moveToScreen(*this, x, y, r.w, r.h);
    if (y > kFlightEnd) return;
    kaSpotDiffGame* game = game_;
    // Going home first makes the object idle, so countRemaining already leaves it out when
    // onDifferenceGone runs.
    returnHome();
    if (game != nullptr) game->onDifferenceGone();
}

}  // namespace lum
