#pragma once
// A player of the match-three page of a running application, by clicks: the
// swap of two neighbours whose runs hold most uncleared cells, each time the
// board is at rest; the tutorial's second help closed by its OK button.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "application/kaApplication.h"
#include "game_harness.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "minigames/matchthree/kaMatchThreeGameItem.h"
#include "minigames/matchthree/kaMatchThreeGameTile.h"

namespace testing_support {

using lum::kaApplication;
using lum::kaMatchThreeGame;
using lum::kaMatchThreeGameBoard;
using lum::kaMatchThreeGameTile;
using lum::Point;
using lum::Rect;

struct BotMove {
    kaMatchThreeGameTile* a = nullptr;
    kaMatchThreeGameTile* b = nullptr;
    int value = -1;
};

// Uncleared cells in the longest run of the key through (col, row); -1 for no run.
inline int runValue(const kaMatchThreeGameBoard& board, int col, int row, int key) {
    auto keyAt = [&](int c, int r) {
        kaMatchThreeGameTile* t = board.tileAt(c, r);
        return t != nullptr ? t->itemKey() : 0;
    };
    auto count = [&](int dc, int dr) {
        int length = 1;
        int fresh = board.tileAt(col, row)->isCleared() ? 0 : 1;
        for (int sign : {-1, 1}) {
            for (int c = col + sign * dc, r = row + sign * dr; keyAt(c, r) == key; c += sign * dc, r += sign * dr) {
                ++length;
                if (!board.tileAt(c, r)->isCleared()) ++fresh;
            }
        }
        return length < 3 ? -1 : fresh;
    };
    return std::max(count(1, 0), count(0, 1));
}

// The swap of two neighbours whose runs hold most uncleared cells.
inline BotMove bestMove(const kaMatchThreeGameBoard& board) {
    BotMove best;
    for (int row = 0; row < board.getRows(); ++row) {
        for (int col = 0; col < board.getCols(); ++col) {
            for (auto step : {std::pair{1, 0}, std::pair{0, 1}}) {
                kaMatchThreeGameTile* a = board.tileAt(col, row);
                kaMatchThreeGameTile* b = board.tileAt(col + step.first, row + step.second);
                if (!a || !b || !a->getItem() || !b->getItem()) continue;
                const int keyA = a->itemKey(), keyB = b->itemKey();
                a->getItem()->setKey(keyB);
                b->getItem()->setKey(keyA);
                const int value = std::max(runValue(board, col, row, keyB),
                                           runValue(board, col + step.first, row + step.second, keyA));
                a->getItem()->setKey(keyA);
                b->getItem()->setKey(keyB);
                if (value > best.value) best = BotMove{a, b, value};
            }
        }
    }
    return best;
}

inline Point centreOf(kaMatchThreeGameTile* tile) {
    const Rect r = tile->getRect(true);
    return Point{r.x + r.w / 2, r.y + r.h / 2};
}

// Plays the match-three page of an application by clicks: the best swap each
// time the board is at rest, the second help closed by its OK button.
class MatchThreeBot {
public:
    MatchThreeBot(GameHarness& game, kaApplication& app) : game_(game), app_(app) {}

    kaMatchThreeGame* matchThree() { return app_.getMatchThreeGame(); }
    kaMatchThreeGameBoard* board() { return matchThree() != nullptr ? matchThree()->getBoard() : nullptr; }

    // The game waits for a move: at rest, nothing moving.
    bool atRest() {
        return matchThree()->getState() == kaMatchThreeGame::kPlay &&
               board()->getState() == kaMatchThreeGameBoard::kAtRest && board()->allItemsIdle();
    }

    // One swap by two clicks, then frames until the board has settled (or
    // the tutorial's second help holds it, or the win has begun).
    void playMove(const BotMove& move) {
        const Point a = centreOf(move.a);
        const Point b = centreOf(move.b);
        game_.click(a.x, a.y);
        game_.click(b.x, b.y);
        ASSERT_TRUE(game_.runUntil(
            [&] {
                const int state = matchThree()->getState();
                return atRest() || state == kaMatchThreeGame::kSecondHelp ||
                       state >= kaMatchThreeGame::kFinalAnimation || state == kaMatchThreeGame::kIdle;
            },
            1500, "the swap settled"));
    }

    // Plays until the game reports the win (state back to 0 after the final
    // animation); the swaps it took.
    int playToWin() {
        int swaps = 0;
        bool finalSeen = false;
        for (int guard = 0; guard < 20000; ++guard) {
            const int state = matchThree()->getState();
            if (state >= kaMatchThreeGame::kFinalAnimation) finalSeen = true;
            if (state == kaMatchThreeGame::kIdle && finalSeen) return swaps;
            if (state == kaMatchThreeGame::kSecondHelp) {
                secondHelpSeen = true;
                game_.click(L"match3help2ok");
                continue;
            }
            if (!atRest()) {
                game_.step();
                continue;
            }
            const BotMove move = bestMove(*board());
            if (move.value < 0) {
                game_.step();  // the story board reshuffles itself
                continue;
            }
            playMove(move);
            if (::testing::Test::HasFatalFailure()) return swaps;
            ++swaps;
        }
        ADD_FAILURE() << "the bot did not win: " << game_.describe();
        return swaps;
    }

    bool secondHelpSeen = false;

private:
    GameHarness& game_;
    kaApplication& app_;
};

}  // namespace testing_support
