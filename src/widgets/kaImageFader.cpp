/*
 * Turns mouse motion into a target alpha and moves the image's alpha towards it in the updates.
 * handleEvent picks the target and, when the pointer crosses the hot spot's edge, starts the label
 * fades; update changes the current alpha and writes it to the image. over_ holds the side of the
 * last motion, which is how a crossing is told from plain motion.
 */
#include "widgets/kaImageFader.h"

#include <cmath>

#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"

namespace lum {

kaImageFader::kaImageFader() : xuiControl(kKindImageFader) {}

bool kaImageFader::isKindOf(int kind) const { return kind == kKindImageFader || kind == kNodeControl; }

void kaImageFader::setLabel(int i, xuiLabel* label) {
    if (i >= 0 && i < kLabels) labels_[i] = label;
}

xuiLabel* kaImageFader::getLabel(int i) const { return i >= 0 && i < kLabels ? labels_[i] : nullptr; }

void kaImageFader::update(float dt) {
    (void)dt;
    if (image_ == nullptr) return;
    // A fixed step per update, so the fade relies on the frame rate.
    if (speed_ > 0.0f) {
        const float distance = targetAlpha_ - currentAlpha_;
        // Landing on the target within one step stops the alpha from swinging around it: at speed
        // 0.25, 0.9 towards 1.0 gives 1.0 and not 1.15.
        if (std::fabs(distance) <= speed_)
            currentAlpha_ = targetAlpha_;
        else
            currentAlpha_ += distance > 0.0f ? speed_ : -speed_;
    } else {
        currentAlpha_ = targetAlpha_;
    }
    image_->setAlpha(currentAlpha_);
}

bool kaImageFader::inside(int x, int y) const {
    Point origin;
    if (image_ != nullptr) {
        const Rect r = image_->getRect(false);
        origin = Point{r.x, r.y};
    }
    // The right and bottom edges lie outside, so a spot at 5 with width 10 takes x from 5 to 14.
    // Other shapes count as a circle, and one with radius 0 holds no point.
    if (shape_ == kRectangle) {
        const int left = origin.x + hotSpot_.x;
        const int top = origin.y + hotSpot_.y;
        return left <= x && x < left + hotSpot_.w && top <= y && y < top + hotSpot_.h;
    }
    const double dx = x - (origin.x + centre_.x);
    const double dy = y - (origin.y + centre_.y);
    return std::sqrt(dx * dx + dy * dy) < radius_;
}

void kaImageFader::enter() {
    over_ = true;
    for (xuiLabel* label : labels_) {
        if (label == nullptr) continue;
        label->setFlagBits(kNodeUpdate | kNodeRender, true);
        // Entering during a fade-out drops the label to 0 first; leave likewise starts again from
        // the full label alpha.
        label->setTextAlpha(0.0f);
        label->fadeTextAlpha(labelAlpha_, kLabelFadeSeconds);
    }
}

void kaImageFader::leave() {
    over_ = false;
    for (xuiLabel* label : labels_) {
        if (label == nullptr) continue;
        label->setTextAlpha(labelAlpha_);
        label->fadeTextAlpha(0.0f, kLabelFadeSeconds);
    }
}

bool kaImageFader::handleEvent(const InputEvent& event) {
    if (event.type != kInputMouseMotion) return false;
    // 1-3. Motion inside keeps a running fade going; only crossing the edge restarts it.
    if (inside(event.motion.x, event.motion.y)) {
        targetAlpha_ = hotSpotAlpha_;
        if (!over_) enter();
    } else {
        targetAlpha_ = outerAlpha_;
        if (over_) leave();
    }
    // The controls below still get the motion.
    return false;
}

}  // namespace lum
