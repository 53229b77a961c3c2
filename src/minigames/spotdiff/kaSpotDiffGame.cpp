/*
 * Runs a round of spot the difference. start picks random pairs, shows one twin of each and keeps
 * the shown ones in active_; handleEvent matches clicks against that list and sends a hit object
 * off on its animation; update mirrors the pointer, watches for the last difference to go and
 * reports the end to the host. bindAnimations should come before start, which places the crosshair
 * it finds. start leaves the game disabled, so neither clicks nor updates have effect until
 * setEnabled(true).
 */
#include "minigames/spotdiff/kaSpotDiffGame.h"

#include <algorithm>

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "base/Random.h"
#include "driver/DisplayDriver.h"
#include "minigames/picture/kaPictureGameHost.h"
#include "minigames/picture/kaPicturePairs.h"
#include "minigames/spotdiff/kaSpotDiffObject.h"
#include "minigames/spotdiff/kaSpotDiffObjects.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaImageFade.h"

namespace lum {
namespace {

constexpr float kCrosshairFadeSeconds = 1.0f;
constexpr int kScreenHeight = 600;

void play(xuiSFX* sound) {
    if (sound != nullptr) sound->play();
}

xuiImage* imageNamed(const wchar_t* id, xuiNode* root) {
    return root != nullptr ? dynamic_cast<xuiImage*>(findNode(id, kNodeImage, root)) : nullptr;
}

}  // namespace

kaSpotDiffGame::~kaSpotDiffGame() = default;

void kaSpotDiffGame::setSceneName(const std::wstring& name, bool unlimited) {
    sceneName_ = unlimited ? L"unlimited_" + name : name;
}

void kaSpotDiffGame::bindAnimations() {
    xuiControl* first = getChild(0);
    crosshair_ = imageNamed(L"crosshairs", first);
    animations_.bind(first, L"eyespyanimhint", L"eyespyanimsucess", L"eyespyanimwrong");
}

void kaSpotDiffGame::start(int count) {
    const kaPicturePairs pairs = kaPicturePairs::find(objectsRoot_);
    // Without a left picture the previous round is left as it was, since reset comes later.
    if (pairs.left == nullptr) return;
    reset();
    std::vector<int> indices = pairs.showObjects(kKindSpotDiffObject);
    pairCount_ = static_cast<int>(indices.size());
    // Taking the first count_ entries of a shuffled list gives random pairs with no pair chosen
    // twice.
    shuffleIndices(indices);
    // Asking for 10 differences among 7 pairs gives 7; a negative count gives 0.
    count_ = std::max(0, std::min(count, pairCount_));
    for (int i = 0; i < count_; ++i) {
        auto* left = dynamic_cast<kaSpotDiffObject*>(pairs.leftAt(indices[i]));
        auto* right = dynamic_cast<kaSpotDiffObject*>(pairs.rightAt(indices[i]));
        // Both twins are hidden and then one is shown again, which is what makes the pair a
        // difference.
        left->hide();
        right->hide();
        left->setFound(false);
        right->setFound(false);
        left->setRightTwin(right);
        right->setLeftTwin(left);
        // A draw of 16383 gives just under 0.5 and shows the left twin; 16384 gives just over and
        // shows the right one.
        const float u = static_cast<float>(gameRandom()) / 32767.0f;
        kaSpotDiffObject* shown = u >= 0.5f ? right : left;
        shown->show();
        active_.push_back(shown);
    }
    bindPictures(pairs.left);
}

void kaSpotDiffGame::bindPictures(xuiNode* left) {
    const kaPicturePairs pairs = kaPicturePairs::find(left->getParent());
    leftForeground_ = imageNamed(L"foregroundleft", pairs.leftSide);
    rightForeground_ = imageNamed(L"foregroundright", pairs.rightSide);
    pairs.showPictures();
    hintShowing_ = false;
    complete_ = false;
    // Input and per-frame work stay off until setEnabled(true).
    enabled_ = 0;
    if (crosshair_ == nullptr) return;
    int x = 0, y = 0;
    driverCall(&DisplayDriver::getMouseState, &x, &y);
    // Placed under the current pointer before it fades in, so it doesn't appear at an old
    // position.
    placeCrosshair(x, y);
    crosshair_->setAlpha(0.0f);
    fadeImageTo(*crosshair_, 1.0f, kCrosshairFadeSeconds);
}

void kaSpotDiffGame::placeCrosshair(int x, int y) {
    if (crosshair_ == nullptr) return;
    // Rendering is switched back on first, because a pointer left of the pictures had it switched
    // off.
    crosshair_->setFlagBits(kNodeRender, true);
    Rect r = crosshair_->getRect(false);
    // The crosshair goes to the matching point of the other picture: a pointer at x 500 gives
    // centre 176 and left edge 144, one at x 200 gives centre 524 and left edge 492.
    if (x > kSeam) {
        r.x = x - kPictureOffset;
    } else if (x < kLeftEdge) {
        crosshair_->setFlagBits(kNodeRender, false);
    } else {
        r.x = x + kPictureOffset;
    }
    crosshair_->setRect(r.x - kCrosshairHalf, y - kCrosshairHalf, r.w, r.h, true);
    if (rightForeground_ != nullptr) rightForeground_->invalidateRect(rightForeground_->getRect(false));
}

void kaSpotDiffGame::returnFlyingObjects() {
    // Collected first, because returnHome takes objects out of the child list and an index loop
    // over it would skip some.
    std::vector<kaSpotDiffObject*> flying;
    for (int i = 0; i < getChildCount(); ++i) {
        if (auto* object = dynamic_cast<kaSpotDiffObject*>(getChild(i))) flying.push_back(object);
    }
    for (kaSpotDiffObject* object : flying) object->returnHome();
}

void kaSpotDiffGame::reset() {
    // Flying objects go home while the game is still their parent; then the rest of active_ is
    // hidden and the list dropped.
    returnFlyingObjects();
    for (kaSpotDiffObject* object : active_) object->hide();
    active_.clear();
    animations_.clear();
    complete_ = false;
    hintShowing_ = false;
}

int kaSpotDiffGame::countRemaining() const {
    if (count_ == 0) return 0;
    // A found object counts as gone once its animation is over. With 5 differences, 2 found and
    // one of those still flying, 4 remain.
    const int gone = static_cast<int>(std::count_if(active_.begin(), active_.end(), [](const kaSpotDiffObject* o) {
        return o->isFound() && o->getAnimationState() == kaSpotDiffObject::kIdle;
    }));
    return count_ - gone;
}

bool kaSpotDiffGame::handleEvent(const InputEvent& event) {
    if (enabled_ != 1 || event.type != kInputButtonDown || event.button.button != 1) return false;
    const int x = event.button.x;
    const int y = event.button.y;
    if (x < kLeftEdge || x >= kRightEdge || y < 0 || y >= kScreenHeight) return false;
    // Clicks are brought into left picture coordinates, so x 500 becomes 176.
    const int px = x > kSeam ? x - kPictureOffset : x;
    for (kaSpotDiffObject* object : active_) {
        if (object->isFound()) continue;
        // An object of the right picture is tested 324 further right, so a difference can be hit
        // by clicking either picture.
        const int shift = object->getSide() == 1 ? kPictureOffset : 0;
        if (!object->hitTest(px + shift, y, true)) continue;
        Rect r = object->getRect(true);
        // r is now in the left picture and mirror in the right, so the success effect plays in
        // both.
        r.x -= shift;
        playSuccessAnimation(r);
        Rect mirror = r;
        mirror.x += kPictureOffset;
        playSuccessAnimation(mirror);
        object->startFoundAnimation();
        // Adding the shift again scores the find where the object really stands.
        if (scorekeeper_ != nullptr) scorekeeper_->scoreStdObjectFound(r.x + shift, r.y);
        return true;
    }
    if (scorekeeper_ != nullptr) scorekeeper_->scoreRandomClick(x, y);
    playWrongAnimation(x, y);
    return false;
}

void kaSpotDiffGame::playSuccessAnimation(const Rect& r) {
    if (animations_.getTemplate(kaAnimationClones::kWrong) == nullptr) return;
    if (animations_.getTemplate(kaAnimationClones::kSuccess) == nullptr) return;
    animations_.playCentredOn(kaAnimationClones::kSuccess, r);
    play(foundSound_);
}

void kaSpotDiffGame::playWrongAnimation(int x, int y) {
    if (animations_.getTemplate(kaAnimationClones::kWrong) == nullptr) return;
    animations_.playCentredAt(kaAnimationClones::kWrong, x, y);
    play(notFoundSound_);
}

void kaSpotDiffGame::showHint() {
    std::vector<kaSpotDiffObject*> open;
    for (kaSpotDiffObject* object : active_) {
        if (!object->isFound()) open.push_back(object);
    }
    // Returning here also keeps the modulo below from dividing by zero.
    if (open.empty()) return;
    kaSpotDiffObject* object = open[gameRandom() % static_cast<int>(open.size())];
    if (scorekeeper_ != nullptr) scorekeeper_->scoreHintUsed();
    if (animations_.showHintOn(object->getRect(true))) hintShowing_ = true;
}

void kaSpotDiffGame::checkCompleted() {
    // complete_ lets onSpotDiffComplete go out once, though this runs on every enabled update.
    if (countRemaining() != 0 || complete_) return;
    if (host_ != nullptr) host_->onSpotDiffComplete();
    complete_ = true;
}

void kaSpotDiffGame::onDifferenceGone() {
    if (host_ != nullptr) host_->onPictureObjectFound();
}

void kaSpotDiffGame::update(float) {
    if (enabled_ != 1) return;
    int x = 0, y = 0;
    driverCall(&DisplayDriver::getMouseState, &x, &y);
    placeCrosshair(x, y);
    checkCompleted();
    // Runs during play too, so finished effects are cleared away as the round goes on.
    const bool none = animations_.removeFinished();
    // The end waits for the effects still playing after the last difference has gone.
    if (!complete_ || !none) return;
    complete_ = false;
    kaEyeSpyAnimation* hint = animations_.getTemplate(kaAnimationClones::kHint);
    if (hint == nullptr || hint->isFinished()) hintShowing_ = false;
    // Disabling matters because complete_ was just cleared: another update would find nothing
    // remaining and report the end again.
    enabled_ = 0;
    if (host_ != nullptr) host_->onPictureGameDone();
}

}  // namespace lum
