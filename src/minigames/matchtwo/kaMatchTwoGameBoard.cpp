/*
 * Runs a round of the pairs game from mouse events and per-frame updates. Motion picks the hovered
 * tile, a click turns that tile, and update moves the pair through its stages by way of the
 * waiting_, judging_ and pairDone_ flags. One timer serves both the delay before judging and the
 * delay after a win, so the order in which it is set matters. The tile pointers own nothing and
 * are dropped when a tile leaves the board.
 */
#include "minigames/matchtwo/kaMatchTwoGameBoard.h"

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "base/ContentText.h"
#include "base/Random.h"
#include "controls/xuiLabel.h"
#include "minigames/kaBoardGameHost.h"
#include "minigames/matchtwo/kaMatchTwoGameTile.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaPickingTraversal.h"

namespace lum {

namespace {

kaMatchTwoGameTile* asTile(xuiNode* node) { return dynamic_cast<kaMatchTwoGameTile*>(node); }

}  // namespace

void kaMatchTwoGameBoard::start() {
    pairsFound_ = 0;
    attempts_ = 0;
    // A board shown again starts over rather than from a half-judged pair,
    // with every tile back, covered and still.
    waiting_ = judging_ = won_ = pairDone_ = false;
    for (int i = 0; i < getChildCount(); ++i) {
        if (kaMatchTwoGameTile* tile = asTile(getChild(i))) tile->reset();
    }
    showLabel(rule_);
    first_ = hovered_ = second_ = nullptr;
    // Under the other two rules both calls hide their nodes.
    showRuleNodes(L"instructions_indentical", L"instructionsimg_indentical", rule_ == kIdentical);
    showRuleNodes(L"instructions_similar", L"instructionsimg_similar", rule_ == kSameType);
}

void kaMatchTwoGameBoard::showRuleNodes(const wchar_t* label, const wchar_t* image, bool shown) {
    xuiNode* parent = getParent();
    for (xuiNode* node : {findNode(label, kNodeLabel, parent), findNode(image, kNodeImage, parent)}) {
        if (node == nullptr) continue;
        if (shown) {
            node->show();
        } else {
            node->hide();
        }
    }
}

void kaMatchTwoGameBoard::shuffleTiles() {
    // Each place draws among the children from it to the end, so every
    // exchange stays on the board whatever its size.
    const int count = getChildCount();
    for (int i = 0; i + 1 < count; ++i) {
        // With 5 children and i = 1, r runs from 0 to 3, so place 1 draws among places 1 to 4. A
        // draw that meets a child other than a tile is dropped, which keeps that child at its
        // index.
        const int r = gameRandom() % (count - i);
        if (r != 0 && asTile(getChild(i)) && asTile(getChild(i + r))) swapChildren(i, i + r);
    }
}

void kaMatchTwoGameBoard::layoutTiles() {
    int k = 0;
    for (int i = 0; i < getChildCount(); ++i) {
        kaMatchTwoGameTile* tile = asTile(getChild(i));
        if (tile == nullptr) continue;
        const Rect r = tile->getRect(false);
        // Only tiles take a cell: the ninth has k = 8 and goes to column 2, row 1, at x 156, y 78.
        tile->setRect(kCellSize * (k % kColumns), kCellSize * (k / kColumns), r.w, r.h, true);
        ++k;
    }
}

void kaMatchTwoGameBoard::showLabel(int index) {
    for (xuiLabel* label : labels_) {
        if (label != nullptr) label->hide();
    }
    if (index >= 0 && index < kLabelCount && labels_[index] != nullptr) labels_[index]->show();
}

void kaMatchTwoGameBoard::showFormatted(int label, int format, int number) {
    // The format label is only a source of text; if either label is missing, the caption stays as
    // it was.
    if (labels_[label] != nullptr && labels_[format] != nullptr) {
        labels_[label]->setCaption(formatContentText(labels_[format]->getCaption(), {number}).c_str());
    }
    showLabel(label);
}

kaMatchTwoGameTile* kaMatchTwoGameBoard::tileAt(int x, int y) {
    kaPickingTraversal picking;
    return asTile(picking.pick(this, x, y, -1));
}

// --- Input ---

bool kaMatchTwoGameBoard::handleEvent(const InputEvent& event) {
    if (event.type == kInputMouseMotion) {
        highlight(tileAt(event.motion.x, event.motion.y));
    } else if (event.type == kInputButtonDown && event.button.button == 1) {
        // Kept in screen coordinates for the score's pop-up.
        const Rect local = getRect(false);
        const Rect screen = getRect(true);
        // The difference is the container's origin on screen: with local x 20, screen x 120 and a
        // click at 50, 150 is kept.
        lastClickX_ = event.button.x + (screen.x - local.x);
        lastClickY_ = event.button.y + (screen.y - local.y);
        flip(tileAt(event.button.x, event.button.y));
    }
    return false;
}

void kaMatchTwoGameBoard::highlight(kaMatchTwoGameTile* tile) {
    if (tile == nullptr) {
        if (hovered_ != nullptr) hovered_->setFace(kaMatchTwoGameTile::kNormal);
        hovered_ = nullptr;
        return;
    }
    if (tile == hovered_ || tile == first_ || tile == second_) return;
    if (hovered_ != nullptr) hovered_->setFace(kaMatchTwoGameTile::kNormal);
    // Only a covered, still tile can become hovered_, and turnHovered turns nothing else, so a
    // click does not turn a revealed tile back.
    if (!tile->isRevealed() && !tile->isFlipping()) {
        tile->setFace(kaMatchTwoGameTile::kHighlighted);
        hovered_ = tile;
    } else {
        hovered_ = nullptr;
    }
}

void kaMatchTwoGameBoard::flip(kaMatchTwoGameTile* tile) {
    if (tile == nullptr) return;
    // 1. A click during the delay judges the pair now.
    if (judging_) {
        // Left set, it would let update judge once more and count a second attempt.
        judging_ = false;
        judge(true);
    }
    // 2. A judged pair is forgotten.
    if (pairDone_) {
        pairDone_ = false;
        first_ = second_ = nullptr;
    }
    // 3. So is a second tile still turning: it lands and is judged.
    if (waiting_ && second_ != nullptr && second_->isFlipping()) {
        waiting_ = false;
        // startFlip ignores a tile that is still turning, so the second tile has to land before
        // judgeMiss can turn it back.
        second_->finishFlip();
        judge(true);
    }
    // 4. The tile under the pointer turns.
    turnHovered();
}

void kaMatchTwoGameBoard::turnHovered() {
    kaMatchTwoGameTile* tile = hovered_;
    if (tile == nullptr) return;
    if (first_ == nullptr) {
        first_ = tile;
        tile->startFlip();
        playSound(kSoundClicked);
        hovered_ = nullptr;
        // Until a pair is found, each new first tile puts the rule back in place of a miss
        // message.
        if (pairsFound_ == 0) showLabel(rule_);
    } else if (tile != first_ && second_ == nullptr) {
        second_ = tile;
        tile->startFlip();
        hovered_ = nullptr;
        playSound(kSoundClicked);
        waiting_ = true;
    }
}

// --- Judging ---

bool kaMatchTwoGameBoard::anyPairLeft() const {
    for (int i = 0; i < getChildCount(); ++i) {
        kaMatchTwoGameTile* a = asTile(getChild(i));
        // judgeMatch hides a matched pair before calling here, so it drops out; starting j after i
        // tests each pair once.
        if (a == nullptr || !a->hasFlags(kNodeRender)) continue;
        for (int j = i + 1; j < getChildCount(); ++j) {
            kaMatchTwoGameTile* b = asTile(getChild(j));
            if (b != nullptr && b->hasFlags(kNodeRender) && a->pairsWith(*b)) return true;
        }
    }
    return false;
}

void kaMatchTwoGameBoard::judge(bool immediate) {
    ++attempts_;
    // Reset before the verdict, because judgeMatch may put the win delay in the same timer.
    if (immediate) timer_ = -1.0f;
    if (first_ == nullptr || second_ == nullptr) return;
    if (first_->pairsWith(*second_)) {
        judgeMatch();
    } else {
        judgeMiss();
    }
    if (immediate) {
        // A click needs both places free for the tile it turns next; otherwise the pointers stay
        // until update sees both turns end, which keeps highlight off these tiles.
        first_ = second_ = nullptr;
    } else {
        pairDone_ = true;
    }
}

void kaMatchTwoGameBoard::judgeMatch() {
    playSound(kSoundMatched);
    first_->hide();
    second_->hide();
    ++pairsFound_;
    if (scorekeeper_ != nullptr) scorekeeper_->scoreMatchTwoPair(lastClickX_, lastClickY_);
    if (!anyPairLeft()) {
        won_ = true;
        // Whichever way the last pair was judged, the panel stays off from here.
        if (host_ != nullptr) host_->setBoardGamePanelEnabled(false);
        // judge has already counted this attempt, so the total includes the winning one.
        showFormatted(kLabelEnd, kLabelEndFormat, attempts_);
        timer_ = kWinDelay;
    } else {
        showFormatted(kLabelMatch, kLabelMatchFormat, pairsFound_);
    }
}

void kaMatchTwoGameBoard::judgeMiss() {
    showLabel(kLabelMiss);
    for (kaMatchTwoGameTile* tile : {first_, second_}) {
        tile->setFace(kaMatchTwoGameTile::kNormal);
        tile->startFlip();
    }
}

void kaMatchTwoGameBoard::update(float dt) {
    // 1. The second tile has landed: the delay before judging.
    if (waiting_ && second_ != nullptr && !second_->isFlipping()) {
        waiting_ = false;
        // Step 3 below takes dt off in this same update: at 0.1 s a frame, 0.35 becomes 0.25,
        // 0.15, 0.05, then -0.05, and the pair is judged on the fourth update.
        timer_ = kJudgeDelay;
        judging_ = true;
    }
    // 2. The end.
    if (won_) {
        timer_ -= dt;
        if (timer_ < 0.0f) {
            timer_ = 0.0f;
            won_ = false;
            playSound(kSoundWon);
            if (host_ != nullptr) {
                for (int i = 0; i < getChildCount(); ++i) {
                    if (kaMatchTwoGameTile* tile = asTile(getChild(i))) tile->hide();
                }
                host_->onBoardGameWon();
            }
        }
    }
    // 3. The delay before judging.
    if (judging_) {
        timer_ -= dt;
        if (timer_ < 0.0f) {
            judging_ = false;
            judge(false);
        }
    }
    // 4. The judged tiles are forgotten once they have stopped turning.
    if (pairDone_ && first_ != nullptr && second_ != nullptr && !first_->isFlipping() && !second_->isFlipping()) {
        // A matched pair is not turning, so it is forgotten in the update that judged it; a missed
        // pair waits for its turns to end.
        pairDone_ = false;
        first_ = second_ = nullptr;
    }
}

void kaMatchTwoGameBoard::playSound(int index) {
    if (sounds_[index] != nullptr) sounds_[index]->play();
}

// --- Tiles leaving the board ---

void kaMatchTwoGameBoard::forgetTile(const xuiControl* tile) {
    if (tile == first_) first_ = nullptr;
    if (tile == second_) second_ = nullptr;
    if (tile == hovered_) hovered_ = nullptr;
    // The stages need both tiles, so losing one cancels the wait, the delay and the clean-up.
    if (first_ == nullptr || second_ == nullptr) waiting_ = judging_ = pairDone_ = false;
}

void kaMatchTwoGameBoard::childRemoved(xuiControl* child) {
    forgetTile(child);
    xuiContainer::childRemoved(child);
}

void kaMatchTwoGameBoard::childrenCleared() {
    first_ = second_ = hovered_ = nullptr;
    waiting_ = judging_ = pairDone_ = false;
    xuiContainer::childrenCleared();
}

}  // namespace lum
