/*
 * Chooses which sets of the pool, the list's children, are shown as lines and in which slot.
 * fillSlots() starts a fresh list, while restoreSlot() and restoreState() rebuild one from records
 * and saved lines; layoutSlots() then places the lines and starts their fade, and update() waits
 * for the fades before play begins. During play replaceSet() puts a queued successor in a struck
 * line's place, and onSetCleared() decides whether the scene is complete. slots_ holds plain
 * pointers to sets, and cursor_ marks where the next choice from the pool starts.
 */
#include "scenes/kaEyeSpyPlaylist.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "application/kaPlayerProfile.h"
#include "base/Random.h"
#include "driver/DisplayDriver.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyHost.h"
#include "scenes/kaEyeSpySet.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaImage.h"

namespace lum {

namespace {

constexpr float kLineFadeSeconds = 0.2f;
constexpr float kReplacementFadeSeconds = 1.0f;
constexpr float kShortestDelay = 0.125f;
constexpr float kDelaySpread = 0.4f;

// The slot number after the last ':' of a record; -1 without a colon or digits.
int slotOfRecord(const std::wstring& record, std::wstring* text) {
    // The last colon counts, since the text before it may hold others. "Lamp
    // (attic:2,5,3):4['obj7']" gives 4, because wcstol stops at the bracket, and "Lamp:4" gives 4
    // with the text "Lamp". Whether the number names a slot is for the caller to test.
    const size_t colon = record.rfind(L':');
    if (colon == std::wstring::npos) return -1;
    const wchar_t* digits = record.c_str() + colon + 1;
    wchar_t* end = nullptr;
    const long slot = std::wcstol(digits, &end, 10);
    if (end == digits || slot < 0 || slot > INT_MAX) return -1;
    if (text != nullptr) *text = record.substr(0, colon);
    return static_cast<int>(slot);
}

// Shuffles only the children at the given positions among themselves: each position in turn swaps
// with itself or a later one. Children at other positions stay where they are, so interactive and
// plain sets do not mix.
void swapChildrenAt(xuiContainer& list, const std::vector<int>& positions) {
    const int n = static_cast<int>(positions.size());
    for (int i = 0; i + 1 < n; ++i) {
        const int j = gameRandom() % (n - i);
        if (j != 0) list.swapChildren(positions[i], positions[i + j]);
    }
}

}  // namespace

kaEyeSpyPlaylist::kaEyeSpyPlaylist()
    : xuiContainer(kKindItemList), clock_([] { return driverCall(&DisplayDriver::getTicks); }) {}

kaEyeSpySet* kaEyeSpyPlaylist::getSlot(int i) const { return isSlotInRange(i) ? slots_[i] : nullptr; }

kaEyeSpySet* kaEyeSpyPlaylist::poolSet(int position) const { return dynamic_cast<kaEyeSpySet*>(getChild(position)); }

// Assumes that the interactive sets fill the front of the pool. Example: with 10 children, 2 of
// them interactive, position 11 becomes 2 + (11 - 2) % 8 = 3. A position inside the pool is
// returned as it is, and -1 means there is no plain set.
int kaEyeSpyPlaylist::wrapPlainPosition(int position) const {
    const int plain = getChildCount() - interactiveCount_;
    if (plain <= 0) return -1;
    if (position < getChildCount()) return position;
    return interactiveCount_ + (position - interactiveCount_) % plain;
}

kaEyeSpySet* kaEyeSpyPlaylist::plainPoolSet(int position) const { return poolSet(wrapPlainPosition(position)); }

void kaEyeSpyPlaylist::makeSlots() { slots_.assign(kSlotCount, nullptr); }

void kaEyeSpyPlaylist::shufflePool() {
    // Without a clock the seed is the fixed value 0.
    seedGameRandom(clock_ ? clock_() : 0);
    std::vector<int> interactive;
    std::vector<int> plain;
    for (int i = 0; i < getChildCount(); ++i) {
        auto* set = poolSet(i);
        if (set == nullptr) continue;
        (set->isKindOf(kKindInteractiveSet) ? interactive : plain).push_back(i);
    }
    interactiveCount_ = static_cast<int>(interactive.size());
    swapChildrenAt(*this, interactive);
    swapChildrenAt(*this, plain);
}

void kaEyeSpyPlaylist::fillSlots() {
    // 1. The sets shown so far go back to the pool.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
        kaEyeSpySet* set = *it;
        if (set == nullptr || !set->isKindOf(kKindEyeSpySet)) continue;
        set->hide();
        set->deactivatePieces();
    }
    makeSlots();
    // 2-3.
    interactiveCount_ = 0;
    // Only a fill that starts at cursor 0 shuffles and counts the interactive sets. In a later one
    // the count stays 0, so slot 0 is filled from the cursor like the others.
    if (cursor_ == 0) shufflePool();
    cursor_ += interactiveCount_;
    // 4-5. An interactive set first, then plain sets from the cursor on.
    int position = cursor_;
    slots_[0] = interactiveCount_ >= 1 ? poolSet(0) : plainPoolSet(position++);
    for (int i = 1; i < kSlotCount; ++i) slots_[i] = plainPoolSet(position++);
    // 6. The interactive set lands in a random slot.
    if (interactiveCount_ >= 1) {
        const int k = gameRandom() % kSlotCount;
        if (k != 0) std::swap(slots_[0], slots_[k]);
    }
    layoutSlots();
    // 7. Past the end the cursor wraps into the plain sets.
    cursor_ += kSlotCount - interactiveCount_;
    // wrapPlainPosition() returns -1 for a pool without plain sets; the cursor then goes to 0, as
    // it must not become negative.
    if (cursor_ >= getChildCount()) cursor_ = std::max(wrapPlainPosition(cursor_), 0);
}

void kaEyeSpyPlaylist::layoutSlots() {
    const auto first = std::find_if(slots_.begin(), slots_.end(), [](const kaEyeSpySet* s) { return s != nullptr; });
    if (first == slots_.end()) return;
    // A copy, because the loop below moves this very set. Its size serves as the grid cell for all
    // lines, with a gap of one: with a cell 20 high, the second row starts 21 below the first.
    // Each set keeps its own width and height.
    const Rect origin = (*first)->getRect(false);
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        kaEyeSpySet* set = slots_[i];
        if (set == nullptr) continue;
        set->setList(this);
        set->setArea(area_);
        // The set must know its slot, because a find is recorded with it and restored from it.
        set->setSlot(i);
        const Rect r = set->getRect(false);
        set->setRect(origin.x + (i % kColumns) * (origin.w + 1), origin.y + (i / kColumns) * (origin.h + 1), r.w, r.h,
                     true);
        set->show();
        set->activatePieces(true);
        set->setAlpha(0.0f);
        set->setFadeDuration(kLineFadeSeconds);
        set->setTime(0.0f);
        // Lines do not all appear together: a random value of 0 gives a delay of 0.125 seconds and
        // 32767 gives 0.525.
        set->setStartDelay(static_cast<float>(gameRandom()) / 32767.0f * kDelaySpread + kShortestDelay);
        auto* strike = dynamic_cast<kaImage*>(findNode(L"scroll_line" + std::to_wstring(i), kKindGameImage, area_));
        if (strike != nullptr) {
            strike->hide();
            set->setStrikeImage(strike);
        }
    }
}

void kaEyeSpyPlaylist::restoreSlot(const std::wstring& recordText, kaEyeSpySet* set) {
    const int slot = slotOfRecord(recordText, nullptr);
    if (!isSlotInRange(slot) || set == nullptr) return;
    // When several records name one slot, the last one applied wins. Records are appended as finds
    // happen, so that is the latest line shown there.
    slots_[slot] = set;
    // The caller marks the recorded piece as done first. A set with another piece still open
    // therefore comes back as an open line.
    const bool done = set->allPiecesDone();
    set->setCleared(done);
    set->setAllFound(done);
}

// The text must equal one of the set's lines exactly, and any of its lines will do, since a set
// may have been saved while showing a later one.
bool kaEyeSpyPlaylist::placeSetByText(kaEyeSpySet* set, const std::wstring& text, int slot) {
    if (set == nullptr || !isSlotInRange(slot)) return false;
    for (int i = 0; i < set->getTextCount(); ++i) {
        if (set->getLineText(i) != text) continue;
        slots_[slot] = set;
        set->activatePieces(true);
        return true;
    }
    return false;
}

void kaEyeSpyPlaylist::restoreState(const std::vector<std::wstring>& entries, bool unlimited) {
    // 1. Each saved line back into its slot.
    for (const std::wstring& entry : entries) {
        std::wstring text;
        const int slot = slotOfRecord(entry, &text);
        if (!isSlotInRange(slot)) continue;
        for (int i = 0; i < getChildCount(); ++i) {
            // The first set in pool order that knows the line takes the slot; an entry that
            // matches no set is dropped.
            if (placeSetByText(poolSet(i), text, slot)) break;
        }
    }
    // 2. Unlimited play queues successors for the struck lines.
    if (entries.size() < kSlotCount && unlimited) {
        for (kaEyeSpySet* set : slots_) {
            if (set == nullptr || !set->isCleared() || countAvailableSets() < 1) continue;
            kaEyeSpySet* next = findNextPoolSet();
            set->setNextSet(next);
            next->setTaken(true);
        }
    }
    // Needed for all lines, as the steps above only fill slots_ and leave position, area, slot
    // number and fade to this call.
    layoutSlots();
}

void kaEyeSpyPlaylist::replaceSet(kaEyeSpySet* set) {
    const auto it = std::find(slots_.begin(), slots_.end(), set);
    if (set == nullptr || it == slots_.end()) return;
    kaEyeSpySet* next = set->getNextSet();
    // Without a queued successor the struck line keeps its slot.
    if (next == nullptr) return;
    const int slot = static_cast<int>(it - slots_.begin());
    *it = next;
    kaImage* strike = set->getStrikeImage();
    // The strike image belongs to the place on screen, not to the set, so the successor takes it
    // over. It is hidden and put back to plain mode below, or the new line would appear struck.
    next->setStrikeImage(strike);
    next->activatePieces(false);
    next->show();
    next->setSlot(slot);
    const Rect old = set->getRect(false);
    const Rect r = next->getRect(false);
    // The successor takes the old line's position but keeps its own size.
    next->setRect(old.x, old.y, r.w, r.h, true);
    next->setTime(0.0f);
    next->setFadeDuration(kReplacementFadeSeconds);
    next->setLineState(1);
    next->setAlpha(0.0f);
    if (strike != nullptr) {
        strike->hide();
        strike->setMode(kaImage::kModePlain);
        strike->setFadeDuration(0.0f);
    }
    next->setList(this);
    next->setArea(area_);
    invalidateRect(getRect(false));
}

// A null set would match an empty slot, so callers test for null first.
bool kaEyeSpyPlaylist::isShown(const kaEyeSpySet* set) const {
    return std::find(slots_.begin(), slots_.end(), set) != slots_.end();
}

int kaEyeSpyPlaylist::countAvailableSets() const {
    int count = 0;
    for (int i = 0; i < getChildCount(); ++i) {
        const kaEyeSpySet* set = poolSet(i);
        // restoreState() marks a queued successor as taken, which keeps it from being counted for
        // a second line before it is shown.
        if (set != nullptr && !set->isTaken() && !set->allPiecesDone() && !isShown(set)) ++count;
    }
    return count;
}

kaEyeSpySet* kaEyeSpyPlaylist::findNextPoolSet() {
    // At most one round: the caller made sure one is there, but a pool
    // changed meanwhile must not hang the game.
    for (int tries = 0; tries <= getChildCount(); ++tries) {
        if (cursor_ >= getChildCount()) cursor_ = 0;
        // The cursor moves on even past a set that is refused, so the next search continues behind
        // the last set looked at instead of offering the same ones again.
        kaEyeSpySet* set = poolSet(cursor_++);
        if (set != nullptr && !set->isTaken() && !set->areAllPiecesFound() && !isShown(set)) return set;
    }
    return nullptr;
}

void kaEyeSpyPlaylist::onSetCleared(kaEyeSpySet* set) {
    kaEyeSpyHost* host = area_ != nullptr ? area_->getHost() : nullptr;
    // The host comes first because it may queue a successor for this line, and the test below
    // depends on that.
    if (host != nullptr) host->onEyeSpySetCleared(set);
    if (area_ == nullptr) return;
    // A struck line still waiting for its successor is not the end.
    const bool allCleared = std::all_of(slots_.begin(), slots_.end(), [](const kaEyeSpySet* s) {
        return s == nullptr || (s->isCleared() && s->getNextSet() == nullptr);
    });
    kaPlayerProfile* profile = area_->getProfile();
    // An empty slot counts as cleared. With a profile, running out of objects also completes the
    // scene, even while lines are open. Only a flag is raised here.
    if (allCleared || (profile != nullptr && profile->objects <= 0)) area_->raiseSceneComplete();
}

void kaEyeSpyPlaylist::setLinesHidden(bool hidden) {
    for (kaEyeSpySet* set : slots_) {
        if (set == nullptr) continue;
        set->setFlagBits(kNodeUpdate | kNodeRender, !hidden);
        kaImage* strike = set->getStrikeImage();
        // The strike image of an open line is hidden already and must stay so when the lines come
        // back; only cleared lines switch theirs.
        if (strike != nullptr && set->isCleared()) strike->setFlagBits(kNodeUpdate | kNodeRender, !hidden);
    }
}

// An empty slot never holds up the list. An open line must be fully faded in, while a cleared one
// needs only half its alpha but also a finished strike-through.
bool kaEyeSpyPlaylist::isSettled(const kaEyeSpySet* set) const {
    if (set == nullptr) return true;
    if (!set->isCleared()) return set->getAlpha() >= 1.0f;
    const kaImage* strike = set->getStrikeImage();
    return set->getAlpha() >= 0.5f && strike != nullptr && kaEyeSpySet::isWipeFinished(strike);
}

void kaEyeSpyPlaylist::update(float dt) {
    (void)dt;
    if (area_ == nullptr || area_->getMode() != kaEyeSpyArea::kModeListFading) return;
    if (!std::all_of(slots_.begin(), slots_.end(), [this](const kaEyeSpySet* s) { return isSettled(s); })) return;
    // The mode changes before the host is told, so the host already sees the playing mode, and the
    // test at the top keeps later updates from reporting again.
    area_->setMode(kaEyeSpyArea::kModePlaying);
    if (area_->getHost() != nullptr) area_->getHost()->onEyeSpyListReady();
}

}  // namespace lum
