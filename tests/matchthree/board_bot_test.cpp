// A bot plays a board built in code until every cell is cleared, through the
// items' and tiles' own animations and the game's swaps, then the final
// clearing runs to its end and the board is cleared: every surface made for
// the game is freed again.
#include <gtest/gtest.h>

#include <chrono>

#include "board_fixture.h"
#include "game_harness.h"
#include "surface_counter.h"

namespace lum::matchthree_test {
namespace {

using testing_support::SurfaceCounter;
using testing_support::Watchdog;

struct Move {
    kaMatchThreeGameTile* a = nullptr;
    kaMatchThreeGameTile* b = nullptr;
    int value = -1;
};

// Cells of the runs through (col, row) of that key, counting those not yet
// cleared; -1 when there is no run.
int runValue(BoardScene& scene, int col, int row, int key) {
    auto count = [&](int dc, int dr) {
        int length = 1, fresh = 0;
        std::vector<std::pair<int, int>> cells = {{col, row}};
        for (int sign : {-1, 1})
            for (int c = col + sign * dc, r = row + sign * dr; scene.key(c, r) == key; c += sign * dc, r += sign * dr)
                cells.push_back({c, r}), ++length;
        if (length < 3) return -1;
        for (auto cell : cells)
            if (!scene.tile(cell.first, cell.second)->isCleared()) ++fresh;
        return fresh;
    };
    return std::max(count(1, 0), count(0, 1));
}

// The best swap of two neighbours: the one whose runs hold most uncleared cells.
Move bestMove(BoardScene& scene, int rows, int cols) {
    Move best;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            for (auto step : {std::pair{1, 0}, std::pair{0, 1}}) {
                kaMatchThreeGameTile* a = scene.tile(col, row);
                kaMatchThreeGameTile* b = scene.tile(col + step.first, row + step.second);
                if (!a || !b || !a->getItem() || !b->getItem()) continue;
                int keyA = a->itemKey(), keyB = b->itemKey();
                a->getItem()->setKey(keyB);
                b->getItem()->setKey(keyA);
                int value = std::max(runValue(scene, col, row, keyB),
                                     runValue(scene, col + step.first, row + step.second, keyA));
                a->getItem()->setKey(keyA);
                b->getItem()->setKey(keyB);
                if (value > best.value) best = Move{a, b, value};
            }
    return best;
}

TEST(BoardBot, PlaysToEveryCellClearedAndClearFreesEverySurface) {
    Watchdog watchdog(std::chrono::seconds(120), "match-three bot");
    {
        BoardLayout layout = boardLayout(6, 6, 5, 17);
        BoardScene scene(layout);
        SurfaceCounter counter;  // the scene's own pictures are made
        const int beforeInit = counter.live();
        scene.start();
        EXPECT_GT(counter.live(), beforeInit);
        ASSERT_TRUE(scene.settle());
        int swaps = 0, shuffles = 0;
        while (!scene.board().allTilesCleared(scene.tileCount()) && swaps < 400) {
            Move move = bestMove(scene, layout.rows, layout.cols);
            if (move.value < 0) {
                scene.board().reshuffle();
                ++shuffles;
            } else {
                ASSERT_TRUE(scene.swap(move.a, move.b));
                ++swaps;
            }
            ASSERT_TRUE(scene.settle(3000)) << "swap " << swaps;
            scene.board().setCascade(0);
        }
        ASSERT_TRUE(scene.board().allTilesCleared(scene.tileCount())) << swaps << " swaps, " << shuffles << " shuffles";
        EXPECT_GT(swaps, 3);
        ASSERT_TRUE(scene.runUntil([&] { return scene.board().removeFinishedClones(); }, 200));

        // The final clearing: every item vanishes, the background fades, the end.
        scene.board().setState(kaMatchThreeGameBoard::kFinalClearing);
        ASSERT_TRUE(scene.runUntil([&] { return scene.board().getState() == kaMatchThreeGameBoard::kFinished; }, 200));
        for (kaMatchThreeGameItem* item : scene.board().getItems()) EXPECT_TRUE(item->hasVanished());
        for (int i = 0; i < scene.background().getChildCount(); ++i)
            EXPECT_NEAR(static_cast<xuiImage*>(scene.background().getChild(i))->getAlpha(), 0.0f, 0.01f);

        scene.board().clear();
        EXPECT_TRUE(scene.board().getItems().empty());
        EXPECT_EQ(scene.board().getItemsContainer(), nullptr);
        // Only what the level document itself holds is left.
        EXPECT_EQ(counter.live(), beforeInit);
    }
}

}  // namespace
}  // namespace lum::matchthree_test
