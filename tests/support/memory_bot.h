#pragma once
// A memory pairs player for the real application: it knows the tiles' faces
// and turns two that pair, pointing at each and pressing, at the harness's
// 40 ms frames, then waits until the pair is judged.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "application/kaApplication.h"
#include "game_harness.h"
#include "minigames/matchtwo/kaMatchTwoGameBoard.h"
#include "minigames/matchtwo/kaMatchTwoGameTile.h"

namespace testing_support {

class MemoryBot {
public:
    using Tile = lum::kaMatchTwoGameTile;

    explicit MemoryBot(GameHarness& game) : game_(game) {}

    lum::kaMatchTwoGameBoard* board() { return game_.app().getMatchTwoBoard(); }
    std::vector<Tile*> tiles() {
        std::vector<Tile*> out;
        for (int i = 0; i < board()->getChildCount(); ++i) {
            if (auto* tile = dynamic_cast<Tile*>(board()->getChild(i))) out.push_back(tile);
        }
        return out;
    }
    std::vector<Tile*> onBoard() {
        std::vector<Tile*> out;
        for (Tile* tile : tiles()) {
            if (tile->hasFlags(lum::kNodeRender)) out.push_back(tile);
        }
        return out;
    }
    // Two tiles left on the board that form a pair, or that don't.
    std::pair<Tile*, Tile*> twoTiles(bool pair) {
        const std::vector<Tile*> left = onBoard();
        for (size_t i = 0; i < left.size(); ++i) {
            for (size_t j = i + 1; j < left.size(); ++j) {
                if (left[i]->pairsWith(*left[j]) == pair) return {left[i], left[j]};
            }
        }
        return {nullptr, nullptr};
    }
    // Every pair left found, each judged after the delay.
    void findEveryPair() {
        for (auto pair = twoTiles(true); pair.first != nullptr; pair = twoTiles(true)) {
            turn(pair.first);
            turn(pair.second);
            ASSERT_TRUE(settle());
        }
    }
    // Points at the tile, then presses and lets go.
    void turn(Tile* tile) {
        const lum::Rect r = tile->getRect(true);
        game_.click(r.x + r.w / 2, r.y + r.h / 2);
    }
    // Until nothing turns, no pair waits to be judged and a judged pair is forgotten.
    bool settle() {
        return game_.runUntil(
            [this] {
                if (board()->isWaiting() || board()->isJudging() || board()->getSecondTile() != nullptr) return false;
                for (Tile* tile : onBoard()) {
                    if (tile->isFlipping()) return false;
                }
                return true;
            },
            100, "the tiles at rest\n" + state());
    }
    std::string state() {
        return "pairs " + std::to_string(board()->getPairsFound()) + ", attempts " +
               std::to_string(board()->getAttempts()) + ", on the board " + std::to_string(onBoard().size()) +
               (board()->isWaiting() ? ", waiting" : "") + (board()->isJudging() ? ", judging" : "") +
               (board()->isWon() ? ", won" : "");
    }

private:
    GameHarness& game_;
};

}  // namespace testing_support
