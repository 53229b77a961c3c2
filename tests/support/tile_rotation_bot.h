#pragma once
// A tile rotation player: each tile turned upright by clicks on its cell, a
// left click for a quarter to the left, a right click for one to the right,
// the shorter way round, until the game takes no more turns.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "minigames/tilerot/kaTileRotGame.h"
#include "minigames/tilerot/kaTileRotGameObject.h"

namespace testing_support {

class TileRotationBot {
public:
    static constexpr int kLeft = 1;
    static constexpr int kRight = 4;

    TileRotationBot(GameHarness& game, lum::kaTileRotGame& tiles) : game_(game), tiles_(tiles) {}

    // A press and release at the cell's centre, then frames until the turn is over.
    bool turn(int index, int button) {
        const lum::Rect cell = tiles_.cellRect(index);
        const int x = cell.x + cell.w / 2;
        const int y = cell.y + cell.h / 2;
        game_.move(x, y);
        game_.press(x, y, button);
        game_.release(x, y, button);
        return game_.runUntil([this] { return tiles_.getState() != lum::kaTileRotGame::kTurning; }, 30, "the turn");
    }
    // Every tile upright; the turns it took.
    int solve() {
        int turns = 0;
        const int count = static_cast<int>(tiles_.getTiles().size());
        for (int i = 0; i < count && tiles_.getState() == lum::kaTileRotGame::kWaiting; ++i) {
            lum::kaTileRotGameObject* tile = tiles_.getTiles()[static_cast<size_t>(i)];
            while (!tile->isFixed() && !tile->isUpright() && turns < 4 * count) {
                // Three quarters to the right is one to the left.
                if (!turn(i, tile->getAngle() == 90.0f ? kLeft : kRight)) {
                    ADD_FAILURE() << game_.describe();
                    return turns;
                }
                ++turns;
            }
        }
        return turns;
    }

private:
    GameHarness& game_;
    lum::kaTileRotGame& tiles_;
};

}  // namespace testing_support
