#pragma once
// A word jumble player: it clicks an unlocked tile on a wrong place, then the
// tile of its word whose letter belongs there, until every tile is locked.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "minigames/wordjumble/kaWordJumbleGame.h"
#include "minigames/wordjumble/kaWordJumbleGameTile.h"

namespace testing_support {

class WordJumbleBot {
public:
    using Tile = lum::kaWordJumbleGameTile;

    WordJumbleBot(GameHarness& game, lum::kaWordJumbleGame& jumble) : game_(game), jumble_(jumble) {}

    // An unlocked tile on a wrong place and the tile of its word whose letter belongs there.
    static bool nextExchange(const lum::kaWordJumbleGame& jumble, Tile*& from, Tile*& to) {
        const std::wstring& phrase = jumble.getPhrase();
        for (Tile* a : jumble.getTiles()) {
            if (a->isLocked() || phrase[a->getCurrentPosition()] == a->getLetter()) continue;
            for (Tile* b : jumble.getTiles()) {
                if (b != a && b->getWord() == a->getWord() && b->getLetter() == phrase[a->getCurrentPosition()]) {
                    from = a;
                    to = b;
                    return true;
                }
            }
        }
        return false;
    }
    void clickOn(Tile* tile) {
        const lum::Rect r = tile->getRect(true);
        game_.click(r.x + r.w / 2, r.y + r.h / 2);
    }
    // Exchanges while the game waits for a first tile.
    void solve() {
        const size_t letters = jumble_.getTiles().size();
        ASSERT_GE(letters, 2u);
        Tile* from = nullptr;
        Tile* to = nullptr;
        for (size_t exchanges = 0; jumble_.getState() == lum::kaWordJumbleGame::kWaitingForFirst; ++exchanges) {
            ASSERT_LE(exchanges, letters) << game_.describe();
            if (!nextExchange(jumble_, from, to)) {
                // Every tile shows its letter but none is locked yet: any exchange inside a word locks them.
                from = jumble_.getTiles()[0];
                to = jumble_.getTiles()[1];
            }
            clickOn(from);
            clickOn(to);
            ASSERT_TRUE(game_.runUntil([&] { return jumble_.getSecond() == nullptr; }, 100, "the exchange"))
                << game_.describe();
            game_.step(2);
        }
    }

private:
    GameHarness& game_;
    lum::kaWordJumbleGame& jumble_;
};

}  // namespace testing_support
