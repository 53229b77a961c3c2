/*
 * Keeps the rows sorted and lays out the visible window. addScore removes the player's lower row,
 * inserts the new one where insertionIndex points and ends in scrollBy, which clamps firstShown_,
 * updates the arrows and places the rows. Any change to the number of rows needs that last step,
 * or the window and arrows go stale.
 */
#include "widgets/kaHScoreTable.h"

#include <algorithm>
#include <memory>

#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "controls/xuiButton.h"
#include "widgets/kaHScoreRow.h"

namespace lum {

kaHScoreTable::kaHScoreTable() : xuiContainer(kKindHighScoreTable) {}

bool kaHScoreTable::isKindOf(int kind) const {
    return kind == kKindHighScoreTable || kind == kNodeContainer || kind == kNodeControl;
}

kaHScoreRow* kaHScoreTable::getRow(int index) const { return dynamic_cast<kaHScoreRow*>(getChild(index)); }

int kaHScoreTable::insertionIndex(int score) const {
    int index = getChildCount();
    // Walks up from the bottom, so a tie goes below the older row: 700 entering 900, 700, 700, 500
    // gets index 3. Children that are not rows are passed over.
    while (index > 0) {
        const kaHScoreRow* above = getRow(index - 1);
        if (above != nullptr && above->getScore() >= score) break;
        --index;
    }
    return index;
}

void kaHScoreTable::addScore(const kaPlayerProfile& profile) {
    if (getChildCount() == 0) return;
    // 1. The player keeps one row: the better of the old and the new.
    for (int i = getChildCount() - 1; i >= 0; --i) {
        const kaHScoreRow* row = getRow(i);
        if (row == nullptr || row->getName() != profile.username) continue;
        // An equal score also keeps the old row. The removal below comes before insertionIndex
        // runs, so the index counts only the rows that remain.
        if (row->getScore() >= profile.score) return;
        removeChild(getChild(i));
        break;
    }
    // 2. and 3. The name stays as typed; only the file writer escapes it.
    auto row = std::make_unique<kaHScoreRow>();
    row->setValues(profile.username, profile.score, kaHScoreRow::wholeSeconds(profile.time), profile.locks);
    row->setGender(profile.gender == 1 || profile.gender == 2 ? profile.gender : 0);
    // Format and font are handed over at creation; a later setLocksFormat on the table does not
    // reach existing rows.
    row->setLocksFormat(locksFormat_);
    row->label().setFont(font_);
    std::unique_ptr<xuiControl> refused = insertChild(std::move(row), insertionIndex(profile.score));
    (void)refused;  // the index is never negative
    // 4.
    scrollBy(0);
}

void kaHScoreTable::updateArrows() {
    const int count = getChildCount();
    const bool scrolls = count > kVisibleRows;
    if (up_ != nullptr) up_->setState(scrolls && firstShown_ != 0 ? kButtonNormal : kButtonDisabled);
    if (down_ != nullptr)
        down_->setState(scrolls && firstShown_ != count - kVisibleRows ? kButtonNormal : kButtonDisabled);
}

void kaHScoreTable::scrollBy(int n) {
    const int count = getChildCount();
    const int last = std::max(count - kVisibleRows, 0);
    // With 13 rows the last start is 3, so scrolling by 5 from 2 stops at 3. updateArrows compares
    // against these same limits and must run after the clamp.
    firstShown_ = std::clamp(firstShown_ + n, 0, last);
    updateArrows();
    for (int i = 0; i < count; ++i) {
        xuiControl* row = getChild(i);
        const bool shown = i >= firstShown_ && i < firstShown_ + kVisibleRows;
        row->setFlagBits(kNodeShownBits, shown);
        // Hidden rows keep their old rect; they get a new one when they enter the window.
        if (shown) row->setRect(0, kRowHeight * (i - firstShown_), kRowWidth, kRowHeight, true);
    }
}

void kaHScoreTable::setFont(xuiFont* font) {
    font_ = font;
    // A null font is stored for later rows, while existing ones keep theirs.
    if (font == nullptr) return;
    for (int i = 0; i < getChildCount(); ++i) {
        if (kaHScoreRow* row = getRow(i)) {
            row->label().setFont(font);
            row->invalidateRect(row->getRect(false));
        }
    }
}

}  // namespace lum
