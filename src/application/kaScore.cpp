/*
 * Keeps the running score, awards or takes points for game events and shows them as floating
 * popups. The amounts are constants that loadConstants reads from "key=number" lines. Timed events
 * go through scoreTimed, which pays a base amount, adds a bonus when the previous event on the
 * same clock was recent, and then restarts that clock. Both addPoints and subtractPoints end in
 * setScore, so each change also invalidates the control's rect. Streaks of completed sets and
 * bursts of random clicks are counted apart from those clocks.
 */
#include "application/kaScore.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>

#include "application/kaPlayerProfile.h"
#include "application/kaScoreHost.h"
#include "audio/xuiSFX.h"
#include "base/ContentText.h"
#include "base/Numbers.h"
#include "driver/DisplayDriver.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "vfs/tzvfs.h"
#include "widgets/kaFloatingPoints.h"

namespace lum {

namespace {
using C = ScoreConstant;

// scoreConstantKey indexes this table with the enumerator's number, so the names must stand in the
// order of ScoreConstant.
const wchar_t* const kKeys[kaScore::kConstantCount] = {
    L"kStdObjectFound",      L"kStdSpeedBonusIncr",
    L"kStdSpeedBonusMax",    L"kStdSpeedBonusMin",
    L"kTileGameTileSwap",    L"kTileGameSpeedBonus",
    L"kTileRotationInPlace", L"kTileRotationSpeedBonus",
    L"kWordSearchWordFound", L"kWordSearchSpeedBonus",
    L"kMatchThree",          L"kMatchThreePerCascade",
    L"kMatchThreeClearTile", L"kMatchOneMatchItem",
    L"kMatchOneSpeedBonus",  L"kMatchOneNoMatch",
    L"kMatchTwoMatchItem",   L"kMatchTwoSpeedBonus",
    L"kJigsawPieceInPlace",  L"kJigsawSpeedBonus",
    L"kPerfectInvBonus",     L"kISpyObjectPicked",
    L"kISpySpeedBonusIncr",  L"kISpySpeedBonusMax",
    L"kISpySpeedBonusMin",   L"kISpyObjectRandomClickPenalty",
    L"kLevelTimeBonus",      L"kHintPenalty",
    L"kLockFound",           L"kUnlockedBonus",
    L"kUnlockedUnlimited",   L"kFinalePuzzle",
};

// A longer key is tried before a key that is its beginning.
const C kSearchOrder[kaScore::kConstantCount] = {
    C::StdObjectFound,      C::StdSpeedBonusIncr,
    C::StdSpeedBonusMax,    C::StdSpeedBonusMin,
    C::TileGameTileSwap,    C::TileGameSpeedBonus,
    C::TileRotationInPlace, C::TileRotationSpeedBonus,
    C::WordSearchWordFound, C::WordSearchSpeedBonus,
    C::MatchThreeClearTile, C::MatchThreePerCascade,
    C::MatchThree,          C::MatchOneMatchItem,
    C::MatchOneSpeedBonus,  C::MatchOneNoMatch,
    C::MatchTwoMatchItem,   C::MatchTwoSpeedBonus,
    C::JigsawPieceInPlace,  C::JigsawSpeedBonus,
    C::PerfectInvBonus,     C::ISpyObjectPicked,
    C::ISpySpeedBonusIncr,  C::ISpySpeedBonusMax,
    C::ISpySpeedBonusMin,   C::ISpyObjectRandomClickPenalty,
    C::HintPenalty,         C::LevelTimeBonus,
    C::LockFound,           C::UnlockedBonus,
    C::UnlockedUnlimited,   C::FinalePuzzle,
};

constexpr float kPopupSeconds = 3.0f;
constexpr float kMatchThreeSeconds = 0.75f;
// scoreHintUsed is given no position, so its popup has a fixed place.
constexpr int kHintPopupX = 400;
constexpr int kHintPopupY = 569;

// Steps from one constant to a neighbour by number. scoreTimed uses it to get from a speed bonus's
// Incr to its Max (+1) and Min (+2), so those three must stay consecutive in the enum.
C offset(C constant, int by) { return static_cast<C>(static_cast<int>(constant) + by); }

// "key=%d" read where the key stands: the sign and digits after "=" and any
// white space; false when they don't fit.
bool readKeyValue(const std::wstring& line, size_t at, int* value) {
    // The "=" must follow the key directly: "kLockFound= 5" is read, "kLockFound =5" is not.
    if (at >= line.size() || line[at] != L'=') return false;
    const wchar_t* start = line.c_str() + at + 1;
    wchar_t* end = nullptr;
    long parsed = std::wcstol(start, &end, 10);
    // wcstol leaves end at start when it finds no number, which tells a missing value from a real
    // 0.
    if (end == start) return false;
    *value = static_cast<int>(std::clamp<long>(parsed, INT_MIN, INT_MAX));
    return true;
}

std::wstring plusLine(int points) { return formatContentText(L"+ %s", {formatNumber(points)}); }
std::wstring bonusLine(int points) { return formatContentText(L"++ %s", {formatNumber(points)}); }
std::wstring minusLine(int points) { return formatContentText(L"- %s", {formatNumber(points)}); }

// Without a font the text takes no width, and render still gets a usable number.
int advanceSum(const xuiFont* font, const std::wstring& text) {
    if (font == nullptr) return 0;
    int sum = 0;
    for (wchar_t c : text) sum += font->getAdvance(c);
    return sum;
}
}  // namespace

const wchar_t* scoreConstantKey(ScoreConstant constant) {
    int i = static_cast<int>(constant);
    return i >= 0 && i < kaScore::kConstantCount ? kKeys[i] : L"";
}

kaScore::kaScore() : xuiControl(kNodeScore) {}

bool kaScore::isKindOf(int kind) const { return kind == kNodeScore || kind == kNodeControl; }

// An empty path or a file that can't be opened leaves the constants as they were.
void kaScore::loadConstants(const std::wstring& path) {
    if (path.empty()) return;
    VfsStreamPtr stream(vfsOpen(path));
    if (!stream) return;
    wchar_t buffer[kVfsLineCapacity];
    while (vfsReadLine(stream.get(), buffer) != nullptr) applyKeyLine(buffer);
}

// The first key of kSearchOrder found in the line settles it, even when its value can't be read.
// Without that order, "kMatchThreeClearTile=5" would be taken for kMatchThree, whose name it
// contains, and its own value would be lost.
void kaScore::applyKeyLine(const std::wstring& line) {
    for (C constant : kSearchOrder) {
        std::wstring key = scoreConstantKey(constant);
        // The first key's "=" is part of its searched text.
        const std::wstring searched = constant == C::StdObjectFound ? key + L"=" : key;
        // The key may stand anywhere in the line, so text before it does no harm.
        const size_t at = line.find(searched);
        if (at == std::wstring::npos) continue;
        int value = 0;
        if (readKeyValue(line, at + key.size(), &value)) setConstant(constant, value);
        return;
    }
}

void kaScore::setScore(int value) {
    score_ = value;
    invalidateRect(getRect(false));
}

void kaScore::addPoints(int points) { setScore(score_ + points); }

// The score stops at 0: taking 50 from 30 leaves 0, not -20.
void kaScore::subtractPoints(int points) { setScore(std::max(0, score_ - points)); }

void kaScore::setVAlign(int align) {
    captionLabel_.setVAlign(align);
    valueLabel_.setVAlign(align);
}

// Copies the constants as they are now, so it belongs after loadConstants; values loaded later
// don't reach the ramps by themselves.
void kaScore::resetSpeedBonuses() {
    stdSpeedBonus_ = getConstant(C::StdSpeedBonusMin);
    iSpySpeedBonus_ = getConstant(C::ISpySpeedBonusMin);
}

void kaScore::resetPerfect(int threshold) {
    perfectCount_ = 0;
    perfectThreshold_ = threshold;
    lastPerfectBonus_ = 0;
}

uint32_t kaScore::now() const { return driverCall(&DisplayDriver::getTicks); }

// A gap of exactly kFastMs still counts as fast.
bool kaScore::isFast(EventClock clock, uint32_t time) const { return time - lastEventTime_[clock] <= kFastMs; }

// Without a host or a profile the answer is false, so perfect sets are then counted as in the
// campaign.
bool kaScore::isPlayingUnlimited() const {
    kaPlayerProfile* profile = host_ != nullptr ? host_->getCurrentProfile() : nullptr;
    return profile != nullptr && profile->playingUnlimited;
}

void kaScore::playSound(xuiSFX* sound) {
    if (sound != nullptr) sound->play();
}

// Each line stands 10 to the right of and 25 below the one before: from (100, 200) they start at
// (100, 200), (110, 225) and (120, 250). Only the third line's height differs between events.
void kaScore::showPopup(int x, int y, float seconds, std::initializer_list<std::wstring> lines, int line3Height) {
    if (points_ == nullptr) return;
    const int heights[kaFloatingPoints::kMaxLines] = {20, 25, line3Height};
    int i = 0;
    for (const std::wstring& text : lines) {
        // Text beyond the lines kaFloatingPoints owns is dropped, which also keeps the index
        // inside heights.
        if (i == kaFloatingPoints::kMaxLines) break;
        points_->line(i).assignCaption(text);
        points_->setLineRect(i, x + 10 * i, y + 25 * i, heights[i]);
        ++i;
    }
    points_->spawn(seconds, i);
}

// The base amount is paid whether or not the event is fast. event.bonus has two meanings: without
// a ramp it names the bonus itself, with a ramp it names the increment, and the ramp's present
// value is what gets paid.
void kaScore::scoreTimed(const TimedEvent& event, int x, int y) {
    const int base = getConstant(event.base);
    addPoints(base);
    const uint32_t time = now();
    const bool fast = event.mayBeFast && isFast(event.clock, time);
    if (fast) {
        // Read before the ramp grows below, so the player gets the amount reached by earlier
        // events.
        const int bonus = event.ramp != nullptr ? *event.ramp : getConstant(event.bonus);
        addPoints(bonus);
        showPopup(x, y, kPopupSeconds, {plusLine(base), speedBonusText_, bonusLine(bonus)}, event.line3Height);
        playSound(bonusSound_);
    } else {
        showPopup(x, y, kPopupSeconds, {plusLine(base)}, event.line3Height);
    }
    // With increment 10, maximum 30 and minimum 10, a slow event sets the ramp to 10; the fast
    // ones after it pay 10, 20, 30 and then 30 each time. The next slow event pays no bonus and
    // sets it back to 10.
    if (event.ramp != nullptr) {
        const int increment = getConstant(event.bonus);
        const int most = getConstant(offset(event.bonus, 1));
        const int least = getConstant(offset(event.bonus, 2));
        *event.ramp = fast ? std::min(*event.ramp + increment, most) : least;
    }
    // Restarted after slow events too, since the next gap is measured from this one. Storing the
    // time before the isFast test would make that gap 0 and the event always fast.
    lastEventTime_[event.clock] = time;
}

// The shared clock also serves the match-one, match-two and I-spy events, so one of those can make
// this one fast, and the other way round.
void kaScore::scoreStdObjectFound(int x, int y) {
    scoreTimed({C::StdObjectFound, &stdSpeedBonus_, C::StdSpeedBonusIncr, kClockShared, 25, true}, x, y);
}

void kaScore::scoreTileSwap(int x, int y) {
    scoreTimed({C::TileGameTileSwap, nullptr, C::TileGameSpeedBonus, kClockTiles, 20, true}, x, y);
}

void kaScore::scoreTileRotationInPlace(int x, int y) {
    scoreTimed({C::TileRotationInPlace, nullptr, C::TileRotationSpeedBonus, kClockRotation, 20, true}, x, y);
}

void kaScore::scoreWordFound(int x, int y) {
    scoreTimed({C::WordSearchWordFound, nullptr, C::WordSearchSpeedBonus, kClockWords, 20, true}, x, y);
}

void kaScore::scoreMatchTwoPair(int x, int y) {
    scoreTimed({C::MatchTwoMatchItem, nullptr, C::MatchTwoSpeedBonus, kClockShared, 20, true}, x, y);
}

void kaScore::scoreMatchOneMatch(int x, int y) {
    scoreTimed({C::MatchOneMatchItem, nullptr, C::MatchOneSpeedBonus, kClockShared, 20, true}, x, y);
}

// Runs on the same clock as scoreTileSwap.
void kaScore::scoreJigsawPiece(int x, int y) {
    scoreTimed({C::JigsawPieceInPlace, nullptr, C::JigsawSpeedBonus, kClockTiles, 25, true}, x, y);
}

void kaScore::scoreISpyObjectPicked(int x, int y) {
    // Never fast with unlimited hints, nor without the application to ask.
    const bool mayBeFast = host_ != nullptr && !host_->hasUnlimitedHints();
    scoreTimed({C::ISpyObjectPicked, &iSpySpeedBonus_, C::ISpySpeedBonusIncr, kClockShared, 20, mayBeFast}, x, y);
    // A real find empties the click ring, so scoreRandomClick must collect a full ring again
    // before it can take points. The old times needn't be cleared, because refilling overwrites
    // them.
    clickCount_ = 0;
}

void kaScore::scoreMatchThree(int x, int y, int length, int cleared, int cascade) {
    // Length counts once for three tiles and twice for four or more. With 50 per match and 20 per
    // cascade, a row of five at cascade 1 gives 50 * 2 + 20 = 120.
    const int points = getConstant(C::MatchThree) * std::min(length - 2, 2) +
                       getConstant(C::MatchThreePerCascade) * cascade;
    addPoints(points);
    if (cleared == 0) {
        showPopup(x, y, kMatchThreeSeconds, {plusLine(points)}, 20);
        return;
    }
    const int bonus = cleared * getConstant(C::MatchThreeClearTile);
    addPoints(bonus);
    showPopup(x, y, kMatchThreeSeconds, {plusLine(points), bonusLine(bonus)}, 20);
}

void kaScore::scoreMatchOneMiss(int x, int y) {
    const int penalty = getConstant(C::MatchOneNoMatch);
    playSound(penaltySound_);
    showPopup(x, y, kPopupSeconds, {minusLine(penalty)}, 20);
    subtractPoints(penalty);
}

// Completed sets build a streak that pays the bonus once it reaches the threshold. A hint
// withholds the bonus for this set but leaves the count raised; scoreHintUsed is what sets it to
// zero.
void kaScore::scoreSetCompleted(bool hintUsed) {
    if (isPlayingUnlimited()) return;
    ++perfectCount_;
    if (perfectCount_ < perfectThreshold_ || hintUsed) return;
    // Holding the count at the threshold lets each further set without a hint pay again: with a
    // threshold of 3, the third set pays, and the fourth raises the count to 4, pays and returns
    // it to 3.
    perfectCount_ = perfectThreshold_;
    const int bonus = getConstant(C::PerfectInvBonus);
    addPoints(bonus);
    lastPerfectBonus_ = bonus;
    if (host_ != nullptr) host_->showPerfectSearchBonus();
}

// Returns true only when the penalty was taken. After clicks at 0, 400, 800, 1200 and 1600 ms fill
// the ring, one at 1900 pushes out the 0; 1900 - 400 = 1500 is within the limit, so the burst
// counts as random.
bool kaScore::scoreRandomClick(int x, int y) {
    const uint32_t time = now();
    // 1. The first five clicks only fill the ring.
    if (clickCount_ < kRingSize) {
        clickTimes_[clickCount_++] = time;
        return false;
    }
    // 2. The oldest drops out; five clicks within 2000 ms are random.
    std::copy(clickTimes_ + 1, clickTimes_ + kRingSize, clickTimes_);
    clickTimes_[kRingSize - 1] = time;
    if (clickTimes_[kRingSize - 1] - clickTimes_[0] > kRandomClickMs) return false;
    // 3. The first time for a profile the warning is all that happens.
    if (host_ != nullptr && !host_->checkRandomClickWarning()) return false;
    // 4.
    clickCount_ = 0;
    // The count of 0 is what makes the next clicks fill the ring without being judged; these zeros
    // are overwritten before they are read.
    std::fill(clickTimes_, clickTimes_ + kRingSize, 0u);
    const int penalty = getConstant(C::ISpyObjectRandomClickPenalty);
    playSound(penaltySound_);
    showPopup(x, y, kPopupSeconds, {minusLine(penalty)}, 20);
    subtractPoints(penalty);
    return true;
}

void kaScore::scoreHintUsed() {
    const int penalty = getConstant(C::HintPenalty);
    // A hint breaks the streak, so scoreSetCompleted has to build up to the threshold again.
    perfectCount_ = 0;
    subtractPoints(penalty);
    showPopup(kHintPopupX, kHintPopupY, kPopupSeconds, {minusLine(penalty)}, 20);
}

void kaScore::scoreLockFound(int x, int y) {
    const int points = getConstant(C::LockFound);
    addPoints(points);
    showPopup(x, y, kPopupSeconds, {plusLine(points)}, 20);
}

// Lays out the two labels anew on each call, so a changed score or font is centred without any
// other step. The number's caption must be set before its width is measured.
void kaScore::render(RenderContext& ctx) {
    // 1-4. Caption and number stand centred together.
    const Rect r = getRect(false);
    const xuiFont* captionFont = captionLabel_.getFont();
    int w1 = 0;
    // One space width is added to the caption as the gap before the number.
    if (captionFont != nullptr) w1 = advanceSum(captionFont, captionLabel_.getCaption()) + captionFont->getSpaceWidth();
    valueLabel_.assignCaption(formatNumber(score_));
    const int w2 = advanceSum(valueLabel_.getFont(), valueLabel_.getCaption());
    // With r.x 100, r.w 200, w1 60 and w2 40, x0 is 100 + 50 = 150 and the number starts at 210.
    // Text wider than the rect gives a negative half and sticks out evenly on both sides.
    const int x0 = r.x + static_cast<int>((r.w - w1 - w2) * 0.5);
    // 5. The number two pixels higher.
    captionLabel_.setRect(x0, r.y, w1, r.h, false);
    valueLabel_.setRect(x0 + w1, r.y - 2, w2, r.h, false);
    // 6.
    for (xuiLabel* label : {&captionLabel_, &valueLabel_}) {
        Region area;
        // Takes the rect set just above, so this loop has to come after both setRect calls.
        area.addRect(label->getRect(false));
        label->addToUpdateRegion(area);
        label->renderUpdateRegion(ctx);
    }
}

}  // namespace lum
