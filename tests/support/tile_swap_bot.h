#pragma once
// A tile swap player for the real application: it clicks the first tile out
// of place, then the cell where it belongs, until every tile is home.
#include <gtest/gtest.h>

#include "application/kaApplication.h"
#include "game_harness.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/tileswap/kaTileGameObject.h"

namespace testing_support {

class TileSwapBot {
public:
    explicit TileSwapBot(GameHarness& game) : game_(game) {}

    // Swaps while the game waits for a first choice; each swap puts one tile
    // home, so no more swaps than tiles are needed.
    void solve() {
        lum::kaTileGame* tiles = game_.app().getTileGame();
        ASSERT_NE(tiles, nullptr);
        const int most = static_cast<int>(tiles->getTiles().size());
        for (int swaps = 0; tiles->getState() == lum::kaTileGame::kChooseFirst; ++swaps) {
            ASSERT_LT(swaps, most) << game_.describe();
            const auto& list = tiles->getTiles();
            size_t from = 0;
            while (list[from]->isPlaced()) ++from;
            for (int position : {static_cast<int>(from), list[from]->getHomeIndex()}) {
                const lum::Point corner = tiles->cellOrigin(position);
                game_.click(corner.x + 60, corner.y + 60);
            }
            ASSERT_TRUE(
                game_.runUntil([&] { return tiles->getState() != lum::kaTileGame::kSwapping; }, 60, "the swap"));
        }
    }

private:
    GameHarness& game_;
};

}  // namespace testing_support
