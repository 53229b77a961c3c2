/*
 * Plays picture game effects by copying templates into the tree. bind must come first, since it
 * fills the template table; the play calls place a template, clone it there and record the copy in
 * live_, and removeFinished and clear take copies out again. The hint can also be shown through
 * its template directly; it is then not in live_, so removeFinished does not wait for it.
 */
#include "minigames/picture/kaAnimationClones.h"

#include <algorithm>
#include <memory>

#include "application/kaNodeKinds.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"

namespace lum {

void kaAnimationClones::bind(xuiNode* root, const wchar_t* hintId, const wchar_t* successId, const wchar_t* wrongId) {
    const wchar_t* ids[kCount] = {hintId, successId, wrongId};
    for (int i = 0; i < kCount; ++i) {
        auto* animation = root != nullptr
                              ? dynamic_cast<kaEyeSpyAnimation*>(findNode(ids[i], kKindEyeSpyAnimation, root))
                              : nullptr;
        // Stored even when null, so binding again never leaves an old template behind.
        templates_[i] = animation;
        if (animation == nullptr) continue;
        animation->setFrameTime(i == kHint ? kHintFrameSeconds : kEffectFrameSeconds);
        animation->setPlayCount(1);
    }
}

kaEyeSpyAnimation* kaAnimationClones::getTemplate(int which) const {
    return which >= 0 && which < kCount ? templates_[which] : nullptr;
}

bool kaAnimationClones::playCentredOn(int which, const Rect& r) {
    kaEyeSpyAnimation* source = getTemplate(which);
    if (source == nullptr) return false;
    const Rect own = source->getRect(false);
    // With r.x 100, r.w 50 and a template width of 20, x is 100 + 25 - 10 = 115.
    return playAt(which, r.x + r.w / 2 - own.w / 2, r.y + r.h / 2 - own.h / 2);
}

bool kaAnimationClones::playCentredAt(int which, int x, int y) {
    kaEyeSpyAnimation* source = getTemplate(which);
    if (source == nullptr) return false;
    const Rect own = source->getRect(false);
    return playAt(which, x - own.w / 2, y - own.h / 2);
}

bool kaAnimationClones::playAt(int which, int x, int y) {
    kaEyeSpyAnimation* source = templates_[which];
    // Done before copying, so that the copy does not start out finished and get taken out by the
    // next removeFinished.
    source->setFinished(false);
    const Rect own = source->getRect(false);
    source->setRect(x, y, own.w, own.h, false);
    auto* parent = dynamic_cast<xuiContainer*>(source->getParent());
    if (parent == nullptr) return false;
    auto copy = std::make_unique<kaEyeSpyAnimation>(*source);
    kaEyeSpyAnimation* raw = parent->addChild(std::move(copy));
    live_.push_back(raw);
    raw->show();
    return true;
}

bool kaAnimationClones::showHintOn(const Rect& r) {
    kaEyeSpyAnimation* hint = templates_[kHint];
    if (hint == nullptr) return false;
    hint->setFinished(false);
    const Rect own = hint->getRect(false);
    hint->setRect(r.x + r.w / 2 - own.w / 2, r.y + r.h / 2 - own.h / 2, own.w, own.h, false);
    hint->setCurrentFrame(0);
    hint->setPlayType(kPlaySingleShot);
    hint->setPlayCount(1);
    hint->show();
    return true;
}

bool kaAnimationClones::removeFinished() {
    // Gathered first, because erasing from live_ while looping over it would invalidate the loop's
    // iterators.
    std::vector<kaEyeSpyAnimation*> finished;
    for (kaEyeSpyAnimation* animation : live_) {
        if (animation->isFinished()) finished.push_back(animation);
    }
    for (kaEyeSpyAnimation* animation : finished) {
        live_.erase(std::remove(live_.begin(), live_.end(), animation), live_.end());
        // Its pointer has already left live_, and the returned owner is dropped here, which
        // destroys the copy.
        takeFromParent(animation);
    }
    return live_.empty();
}

void kaAnimationClones::clear() {
    for (kaEyeSpyAnimation* animation : live_) takeFromParent(animation);
    live_.clear();
    if (kaEyeSpyAnimation* hint = templates_[kHint]) {
        hint->setFinished(true);
        hint->hide();
    }
}

}  // namespace lum
