/*
 * Judges clicks in the hidden-object scene and runs the hints, effects and completion that follow
 * from them. A press is tried on the unfound pieces of the playlist's sets, then on keys and
 * locks, and otherwise counts as a miss. Effects are copies of template animations, listed in
 * live_ until update sweeps out the finished ones; the scene's completion is held back while one
 * is still live. bindAnimations has to find the templates and the list first, since without them
 * hits, hints and effects are skipped.
 */
#include "scenes/kaEyeSpyArea.h"

#include <algorithm>

#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "base/Random.h"
#include "driver/DisplayDriver.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "scenes/kaEyeSpyHost.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "traversal/xuiEventTraversal.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaImage.h"
#include "widgets/kaPda.h"

namespace lum {

namespace {

constexpr float kHintFrameSeconds = 0.1075f;
constexpr float kEffectFrameSeconds = 0.0675f;
// Pixels by which the miss effect is raised above the clicked point.
constexpr int kWrongRise = 32;

// A set without pieces counts as complete (0 of 0), so an incomplete one has at least one piece.
// The set must not be null.
bool isComplete(const kaEyeSpySet* set) { return set->countPiecesFound() == set->getPieceCount(); }

}  // namespace

kaEyeSpyArea::kaEyeSpyArea() : xuiContainer(kKindEyeSpyArea) {}

kaEyeSpyArea::~kaEyeSpyArea() = default;

void kaEyeSpyArea::setSound(int i, xuiSFX* sound) {
    if (i >= 0 && i < kSoundCount) sounds_[i] = sound;
}

void kaEyeSpyArea::setFont(int i, xuiFont* font) {
    if (i >= 0 && i < kFontCount) fonts_[i] = font;
}

void kaEyeSpyArea::setTemplate(int i, kaEyeSpyAnimation* animation) {
    if (i >= 0 && i < kAnimCount) templates_[i] = animation;
}

// Without a profile the game counts as limited.
bool kaEyeSpyArea::playingUnlimited() const { return profile_ != nullptr && profile_->playingUnlimited; }

// ---- Binding and resets ----

void kaEyeSpyArea::bindAnimations() {
    // Nothing is searched again once the list, the clock and these three templates are present.
    // The mini success template is not part of the test.
    if (list_ != nullptr && clock_ != nullptr && templates_[kAnimHint] != nullptr &&
        templates_[kAnimWrong] != nullptr && templates_[kAnimSuccess] != nullptr)
        return;
    xuiControl* scene = getChild(0);
    if (scene == nullptr) return;
    const struct {
        const wchar_t* id;
        int which;
        float frameSeconds;
    } templates[] = {{L"eyespyanimhint", kAnimHint, kHintFrameSeconds},
                     {L"eyespyanimwrong", kAnimWrong, kEffectFrameSeconds},
                     {L"eyespyanimsucess", kAnimSuccess, kEffectFrameSeconds},
                     {L"eyespyanimminisucess", kAnimMiniSuccess, kEffectFrameSeconds}};
    for (const auto& t : templates) {
        auto* animation = dynamic_cast<kaEyeSpyAnimation*>(findNode(t.id, kKindEyeSpyAnimation, scene));
        // A template that is not found is stored as null, which playAnimation takes as nothing to
        // play.
        templates_[t.which] = animation;
        if (animation == nullptr) continue;
        animation->setFrameTime(t.frameSeconds);
        // The copies inherit the play count of one, so each comes to an end and can be swept out.
        // An endless one would stay in live_ and hold back the completion.
        animation->setPlayCount(1);
    }
    list_ = dynamic_cast<kaEyeSpyPlaylist*>(findNode(L"ka:eyespyplaylist", kKindItemList, scene));
}

void kaEyeSpyArea::reset() {
    while (!live_.empty()) removeLiveAnimation(live_.back());
    if (kaEyeSpyAnimation* hint = templates_[kAnimHint]) {
        hint->setFinished(true);
        hint->hide();
    }
    for (int i = 0; i < kaEyeSpyPlaylist::kSlotCount; ++i) {
        // The strikes are looked up by slot number, from "scroll_line0" up to kSlotCount - 1, and
        // a missing one is skipped.
        xuiNode* strike = findNode(L"scroll_line" + std::to_wstring(i), kKindGameImage, this);
        if (strike != nullptr) strike->hide();
    }
}

void kaEyeSpyArea::resetPieces() {
    // Restarting the timer and clearing clicked_ makes the idle reminder possible again.
    idleTimer_ = kIdleSeconds;
    clicked_ = false;
    auto* outer = dynamic_cast<xuiContainer*>(getChild(0));
    auto* inner = outer != nullptr ? dynamic_cast<xuiContainer*>(outer->getChild(0)) : nullptr;
    if (inner == nullptr) return;
    // Each reset reorders the children: take them all first.
    std::vector<kaEyeSpyImage*> pieces;
    for (int i = 0; i < inner->getChildCount(); ++i) {
        if (auto* piece = dynamic_cast<kaEyeSpyImage*>(inner->getChild(i))) pieces.push_back(piece);
    }
    for (kaEyeSpyImage* piece : pieces) piece->resetFound();
}

void kaEyeSpyArea::setSceneName(const std::wstring& name, bool unlimited) {
    // The scene "attic" becomes "unlimited_attic" in unlimited play.
    sceneName_ = unlimited ? L"unlimited_" + name : name;
}

// ---- Click judging ----

bool kaEyeSpyArea::handleEvent(const InputEvent& event) {
    // 1. Left presses inside the play field only.
    if (event.type != kInputButtonDown || event.button.button != 1) return false;
    // The press arrives in the parent's coordinates. Taking off the area's own corner gives the
    // point inside the area, and adding the screen corner below gives the point the hit test and
    // the score use.
    const Rect r = getRect(false);
    const int x = event.button.x - r.x;
    const int y = event.button.y - r.y;
    // The right and bottom limits lie outside the field, the left and top ones inside: x = 0 is
    // accepted, x = kFieldRight is not.
    if (x < 0 || x >= kFieldRight || y < kFieldTop || y >= kFieldBottom) return false;
    // Any press in the field, even a miss, cancels the idle reminder.
    clicked_ = true;
    const Rect screen = getRect(true);
    // 2-4. A hit goes on to the children (a carried item handles the press).
    if (findPiecesAt(x, y, screen.x + x, screen.y + y)) return false;
    // 5. The keys, then the locks.
    if (offerToKeysAndLocks(event)) return true;
    // 6. A miss.
    if (score_ != nullptr) score_->scoreRandomClick(screen.x + x, screen.y + y);
    playWrongAnimation(x, y);
    return true;
}

bool kaEyeSpyArea::findPiecesAt(int x, int y, int screenX, int screenY) {
    (void)x, (void)y;
    if (list_ == nullptr) return false;
    bool hit = false;
    // Every unfound piece under the point, not just the first.
    const std::vector<kaEyeSpySet*> slots = list_->getSlots();
    // The loop runs over a copy of the slot list, so a change made to the list by the calls in
    // onPieceHit does not disturb it.
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        kaEyeSpySet* set = slots[i];
        if (set == nullptr) continue;
        for (int p = 0; p < set->getPieceCount(); ++p) {
            kaEyeSpyImage* piece = set->getPiece(p);
            if (piece->isFound()) continue;
            // A carried item counts as hit wherever the press lands. Otherwise dropping it would
            // be judged as a miss and the press would not reach the item.
            if (piece->isKindOf(kKindInteractiveStartItem) && piece->isCarried()) {
                hit = true;
                continue;
            }
            if (!piece->hitTest(screenX, screenY, true)) continue;
            hit = true;
            onPieceHit(set, piece, i, screenX, screenY);
        }
    }
    return hit;
}

// Handles one hit piece; findPiecesAt may call it several times for one press when pieces overlap.
// onFound comes first, before the set is asked whether all its pieces are found.
void kaEyeSpyArea::onPieceHit(kaEyeSpySet* set, kaEyeSpyImage* piece, int slot, int screenX, int screenY) {
    // a. On top, animating (a start item is picked up instead).
    piece->onFound(this);
    // b-c. Only plain sets score and report here.
    if (set->isKindOf(kKindEyeSpySet)) {
        if (score_ != nullptr) {
            score_->scoreISpyObjectPicked(screenX, screenY);
            if (set->areAllPiecesFound() && score_->getHost() != nullptr) score_->scoreSetCompleted(hintUsed_);
        }
        if (host_ != nullptr) host_->onEyeSpySetFound(set);
    }
    // d. Every second find recharges the hint.
    if (++findCount_ >= 2) {
        findCount_ = 0;
        if (host_ != nullptr) host_->resetHintRecharge();
    }
    // e.
    const Rect r = piece->getRect(false);
    if (piece->isKindOf(kKindInteractiveStartItem)) {
        playMiniSuccessAnimation(r);
    } else {
        // The record keeps the line's text and slot along with the screen point and the piece's
        // name. Picking up a start item leaves no record.
        addPickedRecord(set->currentLineText(), screenX, screenY, slot, piece->getName(), playingUnlimited());
        playSuccessAnimation(r);
    }
}

// Offers the press to the keys and then to the locks, and tells whether one consumed it. The first
// taker ends the search within its own kind only, so the locks are still asked after a key has
// taken the press.
bool kaEyeSpyArea::offerToKeysAndLocks(const InputEvent& event) {
    xuiControl* scene = getChild(0);
    if (scene == nullptr) return false;
    bool taken = false;
    for (int kind : {static_cast<int>(kKindKey), static_cast<int>(kKindLock)}) {
        xuiNodeSearchTraversal search;
        for (xuiNode* node : search.findAll(scene, kind)) {
            auto* control = dynamic_cast<xuiControl*>(node);
            auto* parent = control != nullptr ? dynamic_cast<xuiControl*>(control->getParent()) : nullptr;
            if (parent == nullptr) continue;
            // The event in the coordinates of the node's container.
            const Rect origin = parent->getRect(true);
            const Rect mine = getRect(true);
            const Rect own = getRect(false);
            InputEvent local;
            copyEvent(local, event);
            // From the parent's coordinates to the area's, on to the screen's and back into those
            // of the node's container. With event x 130, own.x 10, mine.x 50 and origin.x 90 the
            // node gets 130 - 10 + 50 - 90 = 80.
            local.button.x = static_cast<int16_t>(event.button.x - own.x + mine.x - origin.x);
            local.button.y = static_cast<int16_t>(event.button.y - own.y + mine.y - origin.y);
            xuiEventTraversal offer(local);
            offer.traverse(control);
            if (offer.wasConsumed()) {
                taken = true;
                break;
            }
        }
    }
    return taken;
}

// ---- Animations and sounds ----

void kaEyeSpyArea::playAnimation(int which, int x, int y) {
    kaEyeSpyAnimation* source = templates_[which];
    if (source == nullptr) return;
    // The copy takes over the template's state, so the flag is cleared and the position set before
    // copying. A copy born finished would be swept out by the next update.
    source->setFinished(false);
    const Rect r = source->getRect(false);
    source->setRect(x, y, r.w, r.h, false);
    auto copy = std::make_unique<kaEyeSpyAnimation>(*source);
    kaEyeSpyAnimation* raw = copy.get();
    // live_ only refers to the copy. Its owner is the template's parent container or, where there
    // is none, unparented_.
    live_.push_back(raw);
    if (auto* parent = dynamic_cast<xuiContainer*>(source->getParent())) {
        parent->addChild(std::move(copy));
    } else {
        copy->setParent(nullptr);
        unparented_.push_back(std::move(copy));
    }
    raw->show();
}

void kaEyeSpyArea::playHintAnimationAt(const Rect& r) {
    if (kaEyeSpyAnimation* t = templates_[kAnimHint]) {
        const Rect own = t->getRect(false);
        // Centres the effect on the rectangle: for r.x 100, r.w 60 and a template 40 wide, x is
        // 100 + 30 - 20 = 110.
        playAnimation(kAnimHint, r.x + r.w / 2 - own.w / 2, r.y + r.h / 2 - own.h / 2);
    }
}

void kaEyeSpyArea::playSuccessAnimation(const Rect& r) {
    if (kaEyeSpyAnimation* t = templates_[kAnimSuccess]) {
        const Rect own = t->getRect(false);
        playAnimation(kAnimSuccess, r.x + r.w / 2 - own.w / 2, r.y + r.h / 2 - own.h / 2);
    }
    // The sound does not depend on the template and plays even when there is no animation.
    playSound(kSoundFound);
}

void kaEyeSpyArea::playMiniSuccessAnimation(const Rect& r) {
    if (kaEyeSpyAnimation* t = templates_[kAnimMiniSuccess]) {
        const Rect own = t->getRect(false);
        playAnimation(kAnimMiniSuccess, r.x + r.w / 2 - own.w / 2, r.y + r.h / 2 - own.h / 2);
    }
    playSound(kSoundPickUp);
}

void kaEyeSpyArea::playWrongAnimation(int x, int y) {
    if (kaEyeSpyAnimation* t = templates_[kAnimWrong]) {
        const Rect own = t->getRect(false);
        // Centred across the click but lifted above it: a click at (200, 150) puts an effect 50
        // wide at (175, 118).
        playAnimation(kAnimWrong, static_cast<int>(x - own.w * 0.5f), y - kWrongRise);
    }
    playSound(kSoundNotFound);
}

void kaEyeSpyArea::playSound(int i) {
    if (xuiSFX* sound = getSound(i)) sound->play();
}

void kaEyeSpyArea::removeLiveAnimation(kaEyeSpyAnimation* animation) {
    // The pointer leaves live_ before its animation goes, so the list never holds a dead one.
    live_.erase(std::remove(live_.begin(), live_.end(), animation), live_.end());
    const auto kept = std::find_if(unparented_.begin(), unparented_.end(),
                                   [animation](const auto& owned) { return owned.get() == animation; });
    if (kept != unparented_.end()) {
        // Erasing the owner deletes the animation, so the function must return without touching it
        // again.
        unparented_.erase(kept);
        return;
    }
    animation->hide();
    takeFromParent(animation);
}

void kaEyeSpyArea::removeFinishedAnimations() {
    // The finished ones are collected first, because removeLiveAnimation changes live_ and would
    // break a loop over it.
    std::vector<kaEyeSpyAnimation*> finished;
    std::copy_if(live_.begin(), live_.end(), std::back_inserter(finished),
                 [](const kaEyeSpyAnimation* a) { return a->isFinished(); });
    for (kaEyeSpyAnimation* animation : finished) removeLiveAnimation(animation);
}

// ---- Hints ----

void kaEyeSpyArea::showHint() {
    // 1.
    findCount_ = 0;
    clicked_ = true;
    // In unlimited play a hint is not marked as used. Elsewhere the mark is passed on when a set
    // is completed.
    hintUsed_ = !playingUnlimited();
    // 2. Nothing left to point at.
    if (list_ == nullptr) return;
    const std::vector<kaEyeSpySet*>& slots = list_->getSlots();
    // This check is what lets the two random loops below end: some slot holds an incomplete set,
    // and that set has an unfound piece. An empty list returns here as well, before the division
    // by its size.
    if (std::none_of(slots.begin(), slots.end(), [](const kaEyeSpySet* s) { return s != nullptr && !isComplete(s); }))
        return;
    // 3-4. A random open line, then a random piece of it still to find.
    seedGameRandom(driverCall(&DisplayDriver::getTicks));
    kaEyeSpySet* set = nullptr;
    do {
        // Null and complete slots are simply drawn again, so the open lines stay equally likely
        // however they are spread over the list.
        set = slots[gameRandom() % slots.size()];
    } while (set == nullptr || isComplete(set));
    kaEyeSpyImage* piece = nullptr;
    do {
        piece = set->getPiece(gameRandom() % set->getPieceCount());
    } while (piece->isFound());
    // 5-6.
    if (score_ != nullptr) score_->scoreHintUsed();
    playHintAnimationAt(piece->getRect(false));
}

// ---- Pausing and counts ----

void kaEyeSpyArea::setPaused(bool paused) {
    if (list_ != nullptr) list_->setLinesHidden(paused);
    xuiControl* scene = getChild(0);
    if (scene == nullptr) return;
    xuiNodeSearchTraversal search;
    for (xuiNode* lock : search.findAll(scene, kKindLock)) {
        // Pausing clears the bits on every lock found. Resuming sets them only on locks that have
        // kNodeRender, so a lock that is not being drawn does not get them back.
        if (paused) {
            lock->setFlagBits(kNodeFrozenBits, false);
        } else if (lock->hasFlags(kNodeRender)) {
            lock->setFlagBits(kNodeFrozenBits, true);
        }
    }
}

void kaEyeSpyArea::clearListSlots() {
    // Only the pointers are dropped; clearing the vector deletes no set.
    if (list_ != nullptr) list_->getSlots().clear();
}

int kaEyeSpyArea::countRemainingSets() const {
    if (list_ == nullptr) return 0;
    const auto& slots = list_->getSlots();
    const auto complete = std::count_if(slots.begin(), slots.end(),
                                        [](const kaEyeSpySet* s) { return s && isComplete(s); });
    // A null slot is not counted as complete and so stays in the result: five slots with two
    // complete sets and one null give 3.
    return static_cast<int>(slots.size() - complete);
}

int kaEyeSpyArea::countPendingSets() const {
    if (list_ == nullptr) return 0;
    const auto& slots = list_->getSlots();
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const kaEyeSpySet* s) {
        // Pending sets are those fully found but not yet cleared from the list.
        return s != nullptr && isComplete(s) && !s->isCleared();
    }));
}

void kaEyeSpyArea::getListState(std::vector<std::wstring>& out) const {
    if (list_ == nullptr) return;
    const auto& slots = list_->getSlots();
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const kaEyeSpySet* set = slots[slot];
        if (set == nullptr || isComplete(set)) continue;
        const int text = set->getCurrentTextIndex();
        if (text < 0 || text >= set->getTextCount()) continue;
        // Entries are appended to out, which is not emptied first. A line "lamp" in slot 3 is
        // written as "lamp:3"; complete sets and those without a valid current text are left out.
        out.push_back(set->getLineText(text) + L":" + std::to_wstring(slot));
    }
}

bool kaEyeSpyArea::hasCompleteSet() const {
    if (list_ == nullptr) return false;
    const auto& slots = list_->getSlots();
    return std::any_of(slots.begin(), slots.end(), [](const kaEyeSpySet* s) { return s != nullptr && isComplete(s); });
}

bool kaEyeSpyArea::areAllSetsComplete() const {
    if (list_ == nullptr) return true;
    const auto& slots = list_->getSlots();
    // Null slots do not stand in the way, and a missing or empty list counts as all complete,
    // while hasCompleteSet answers false for both.
    return std::all_of(slots.begin(), slots.end(), [](const kaEyeSpySet* s) { return s == nullptr || isComplete(s); });
}

// ---- Update ----

void kaEyeSpyArea::update(float dt) {
    // 1. Waiting for the panel's bar to come up.
    if (mode_ == kModeWaitingForPanel && pda_ != nullptr) {
        kaImage* bar = pda_->getSlideBar(0);
        // Until the bar stands at exactly kPanelBarUpY nothing below runs, so neither the idle
        // time nor the completion moves on.
        if (bar == nullptr || bar->getRect(false).y != kPanelBarUpY) return;
        mode_ = kModeListFading;
        if (list_ != nullptr) {
            const auto& slots = list_->getSlots();
            // The fill sound is left out when no slot holds a set.
            if (std::any_of(slots.begin(), slots.end(), [](const kaEyeSpySet* s) { return s != nullptr; }))
                playSound(kSoundFill);
        }
        return;
    }
    // 2. The idle reminder.
    if (idleTimer_ > 0.0f) {
        idleTimer_ -= dt;
    } else if (!clicked_ && !hintUsed_ && live_.empty()) {
        if (host_ != nullptr) host_->showEyeSpyHint();
        clicked_ = true;
    }
    // 3. Completion, once every animation has ended and no dialog effect runs.
    removeFinishedAnimations();
    if (!sceneComplete_ || !live_.empty() || mode_ != kModePlaying) return;
    if (host_ != nullptr && host_->getDialogEffectState() != 0) return;
    // Cleared before the host is told, so that one completion is reported once. The returns above
    // leave it set, and the report is tried again on the next update.
    sceneComplete_ = false;
    kaEyeSpyAnimation* hint = templates_[kAnimHint];
    if (hintUsed_ && hint != nullptr && hint->isFinished()) hintUsed_ = false;
    if (host_ != nullptr) host_->onEyeSpySceneComplete();
}

}  // namespace lum
