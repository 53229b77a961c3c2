// The board's rules on boards built in code: power-ups after a swap, bombs
// armed, detonated and disarmed in a blast path, the blast's distance order,
// cascades and their scores, holes, and the hint search.
#include <gtest/gtest.h>

#include <chrono>

#include "application/kaScore.h"
#include "board_fixture.h"
#include "game_harness.h"
#include "widgets/kaFloatingPoints.h"

namespace lum::matchthree_test {
namespace {

using testing_support::Watchdog;

// A settled 8 x 8 board whose keys make no run and no move (5, 6, 7 in a
// diagonal pattern), for a test to write its own keys over.
class Board : public testing::Test {
protected:
    explicit Board(BoardLayout layout = boardLayout(8, 8, 6, 3)) : scene_(layout) {
        scene_.start();
        EXPECT_TRUE(scene_.settle());
        scene_.setCheckerKeys();
    }
    void setKey(int col, int row, int key) { scene_.tile(col, row)->getItem()->setKey(key); }
    kaMatchThreeGameTile* tile(int col, int row) { return scene_.tile(col, row); }
    kaMatchThreeGameBoard& board() { return scene_.board(); }

    Watchdog watchdog_{std::chrono::seconds(60), "match-three board"};
    BoardScene scene_;
};

struct PowerUpCase {
    const char* name;
    std::vector<std::pair<int, int>> cells;  // key 1, with the swapped tile first
    int kind;
};

TEST_F(Board, ASwapLeavesThePowerUpOfItsRunsShape) {
    const std::vector<PowerUpCase> cases = {
        {"horizontal 3", {{1, 7}, {0, 7}, {2, 7}}, kaMatchThreeGameTile::kPowerUpNone},
        {"horizontal 4", {{1, 7}, {0, 7}, {2, 7}, {3, 7}}, kaMatchThreeGameTile::kPowerUpRow},
        {"horizontal 5", {{2, 7}, {0, 7}, {1, 7}, {3, 7}, {4, 7}}, kaMatchThreeGameTile::kPowerUpBoth},
        {"horizontal 6", {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}}, kaMatchThreeGameTile::kPowerUpBoth},
        {"vertical 4", {{4, 4}, {4, 5}, {4, 6}, {4, 7}}, kaMatchThreeGameTile::kPowerUpColumn},
        {"vertical 5", {{4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}}, kaMatchThreeGameTile::kPowerUpBoth},
        {"horizontal 3, vertical 4",
         {{3, 7}, {1, 7}, {2, 7}, {3, 4}, {3, 5}, {3, 6}},
         kaMatchThreeGameTile::kPowerUpColumn},
        {"both 4: horizontal decides",
         {{3, 7}, {0, 7}, {1, 7}, {2, 7}, {3, 4}, {3, 5}, {3, 6}},
         kaMatchThreeGameTile::kPowerUpRow},
        {"horizontal 5 and vertical 4",
         {{3, 7}, {0, 7}, {1, 7}, {2, 7}, {4, 7}, {3, 4}, {3, 5}, {3, 6}},
         kaMatchThreeGameTile::kPowerUpBoth},
    };
    for (const PowerUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene_.setCheckerKeys();
        for (auto cell : c.cells) setKey(cell.first, cell.second, 1);
        kaMatchThreeGameTile* swapped = tile(c.cells[0].first, c.cells[0].second);
        swapped->removePowerUp();
        board().commitSwap(swapped, tile(7, 0));
        EXPECT_EQ(swapped->getPowerUpKind(), c.kind);
        EXPECT_EQ(tile(7, 0)->getPowerUpKind(), kaMatchThreeGameTile::kPowerUpNone);
        swapped->removePowerUp();
    }
}

TEST_F(Board, ARunOfFourLeavesAnArmedBombThatBlastsItsRowAndDisarmsABombInThePath) {
    for (int col = 0; col < 4; ++col) setKey(col, 7, 1);
    board().findMatches();
    // The run's first cell keeps its item as a bomb; the others clear.
    EXPECT_EQ(tile(0, 7)->getPowerUpKind(), kaMatchThreeGameTile::kPowerUpRow);
    kaMatchThreeGameItem* bomb = tile(0, 7)->getItem();
    EXPECT_TRUE(bomb->isArmed());
    for (int col = 0; col < 4; ++col) EXPECT_TRUE(tile(col, 7)->isCleared());
    ASSERT_TRUE(scene_.settle());
    ASSERT_EQ(tile(0, 7)->getItem(), bomb);
    EXPECT_TRUE(bomb->isArmed());

    // A second bomb in the row; the first matched again by a column of three.
    scene_.setCheckerKeys();
    bomb->setKey(1);
    setKey(0, 5, 1);
    setKey(0, 6, 1);
    kaMatchThreeGameTile* second = tile(5, 7);
    second->setPowerUp(kaMatchThreeGameTile::kPowerUpColumn, board().getPowerUpVTexture());
    second->getItem()->arm();
    kaMatchThreeGameItem* secondItem = second->getItem();
    board().findMatches();
    EXPECT_FALSE(bomb->isArmed());
    EXPECT_EQ(tile(0, 7)->getPowerUpKind(), kaMatchThreeGameTile::kPowerUpNone);
    EXPECT_EQ(board().getClones().size(), 2u);
    EXPECT_EQ(board().getMatchFlags(L"r7c0"), kaMatchThreeGameBoard::kFlagRun | kaMatchThreeGameBoard::kFlagBlast);
    EXPECT_EQ(board().getMatchFlags(L"r7c5"), kaMatchThreeGameBoard::kFlagBlast);
    EXPECT_FALSE(secondItem->isArmed());
    EXPECT_TRUE(second->isWaitingForBlast());
    // Only the row: the column above the bomb is not blasted.
    EXPECT_EQ(board().getMatchFlags(L"r4c0"), 0);

    // Each blasted cell clears one animation frame after the one before it.
    int clearedAt[8] = {};
    for (int frame = 1; frame <= 200 && board().getState() == kaMatchThreeGameBoard::kRemoval; ++frame) {
        scene_.step();
        for (int col = 1; col < 8; ++col)
            if (!clearedAt[col] && !tile(col, 7)->isWaitingForBlast()) clearedAt[col] = frame;
    }
    for (int col = 2; col < 8; ++col) EXPECT_GT(clearedAt[col], clearedAt[col - 1]) << col;
    EXPECT_EQ(second->getPowerUpKind(), kaMatchThreeGameTile::kPowerUpNone);
    EXPECT_TRUE(second->isCleared());
    ASSERT_TRUE(scene_.settle());
    EXPECT_NE(second->getItem(), secondItem);  // removed, not set off
    // The game's end waits for the clones.
    ASSERT_TRUE(scene_.runUntil([&] { return board().removeFinishedClones(); }, 100));
    EXPECT_TRUE(board().getClones().empty());
}

// A power-up whose item waits for a blast is cleared by the blast, not
// re-armed, and the removal does not wait for it for ever.
TEST_F(Board, APowerUpInABlastPathIsClearedAndTheBoardComesToRest) {
    kaMatchThreeGameTile* bomb = tile(3, 7);
    bomb->setPowerUp(kaMatchThreeGameTile::kPowerUpBoth, board().getPowerUpVHTexture());
    bomb->getItem()->arm();
    setKey(3, 7, 1);
    setKey(3, 6, 1);
    setKey(3, 5, 1);
    kaMatchThreeGameTile* inPath = tile(6, 7);  // a power-up, not yet a bomb
    inPath->setPowerUp(kaMatchThreeGameTile::kPowerUpRow, board().getPowerUpHTexture());
    kaMatchThreeGameTile* matchedInPath = tile(3, 2);  // a power-up matched while the blast comes
    matchedInPath->setPowerUp(kaMatchThreeGameTile::kPowerUpRow, board().getPowerUpHTexture());
    setKey(1, 2, 2);
    setKey(2, 2, 2);
    setKey(3, 2, 2);
    board().findMatches();
    EXPECT_TRUE(inPath->isWaitingForBlast());
    EXPECT_TRUE(matchedInPath->isWaitingForBlast());
    EXPECT_FALSE(matchedInPath->getItem()->isArmed());
    ASSERT_TRUE(scene_.settle());
    EXPECT_EQ(inPath->getPowerUpKind(), kaMatchThreeGameTile::kPowerUpNone);
    EXPECT_EQ(matchedInPath->getPowerUpKind(), kaMatchThreeGameTile::kPowerUpNone);
    EXPECT_TRUE(inPath->isCleared());
    EXPECT_TRUE(board().allItemsIdle());
}

// A blast animation shorter than the farthest cell's order stops first:
// the cells it never reaches still clear.
TEST(BoardBlast, AShortBlastAnimationDoesNotHoldTheBoard) {
    Watchdog watchdog(std::chrono::seconds(60), "short blast");
    BoardLayout layout = boardLayout(8, 8, 6, 3);
    layout.blastFrames = 4;
    BoardScene scene(layout);
    scene.start();
    ASSERT_TRUE(scene.settle());
    scene.setCheckerKeys();
    kaMatchThreeGameTile* bomb = scene.tile(0, 0);
    bomb->setPowerUp(kaMatchThreeGameTile::kPowerUpRow, scene.board().getPowerUpHTexture());
    bomb->getItem()->arm();
    scene.setKeys({"1", "1", "1"});
    scene.board().findMatches();
    ASSERT_TRUE(scene.settle());
    for (int col = 0; col < 8; ++col) EXPECT_TRUE(scene.tile(col, 0)->isCleared());
}

class ScoredBoard : public Board {
protected:
    ScoredBoard() {
        score_.setConstant(ScoreConstant::MatchThree, 50);
        score_.setConstant(ScoreConstant::MatchThreePerCascade, 10);
        score_.setConstant(ScoreConstant::MatchThreeClearTile, 5);
        auto points = std::make_unique<kaFloatingPoints>();
        points_ = scene_.doc().addChild(std::move(points));
        score_.setPointsNode(points_);
        board().setScorekeeper(&score_);
    }
    kaScore score_;
    kaFloatingPoints* points_ = nullptr;
};

TEST_F(ScoredBoard, ACascadeIsCountedAndScored) {
    // Row 7 "1113" and row 6 "x33": when the three 1s go, the 3s fall in
    // beside the one at (3, 7).
    for (int col = 0; col < 3; ++col) setKey(col, 7, 1);
    setKey(3, 7, 3);
    setKey(1, 6, 3);
    setKey(2, 6, 3);
    board().findMatches();
    // Length 3, three newly cleared cells, no cascade.
    EXPECT_EQ(score_.getScore(), 50 + 3 * 5);
    EXPECT_EQ(points_->line(0).getRect(false).x, kLeft + 3 * kCell - 3 * kCell / 2);
    EXPECT_EQ(points_->line(0).getRect(false).y, kTop + 7 * kCell);
    ASSERT_TRUE(scene_.settle());
    EXPECT_GE(board().getCascade(), 1);
    // The cascade's run: 50 + 10 for the cascade, one newly cleared cell.
    EXPECT_GE(score_.getScore(), 65 + 60 + 5);
    for (int col = 0; col < 4; ++col) EXPECT_TRUE(tile(col, 7)->isCleared());
}

TEST(BoardHoles, ARunEndingAtAHoleIsScoredFromItsGridPosition) {
    Watchdog watchdog(std::chrono::seconds(60), "hole");
    BoardLayout layout = boardLayout(8, 8, 6, 3);
    layout.holes = {{3, 7}, {7, 2}};
    BoardScene scene(layout);
    kaScore score;
    score.setConstant(ScoreConstant::MatchThree, 50);
    auto points = std::make_unique<kaFloatingPoints>();
    kaFloatingPoints* popup = scene.doc().addChild(std::move(points));
    score.setPointsNode(popup);
    scene.setScorekeeper(&score);
    scene.start();
    ASSERT_TRUE(scene.settle());
    EXPECT_EQ(scene.tile(3, 7), nullptr);
    scene.setCheckerKeys();
    scene.setKeys({"", "", "    111", "", "", "", "", "111"});
    scene.board().findMatches();
    EXPECT_EQ(score.getScore(), 100);
    ASSERT_TRUE(scene.settle());
    // The hole stays empty; the column above it keeps its items.
    EXPECT_EQ(scene.board().tileAt(3, 7), nullptr);
    EXPECT_NE(scene.tile(3, 6)->getItem(), nullptr);
    kaMatchThreeGameTile* a = nullptr;
    kaMatchThreeGameTile* b = nullptr;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) scene.board().findMoveAt(col, row, a, b);
    scene.board().showHintMove();
}

TEST_F(ScoredBoard, RunsAtTheBoardsEndAreCentredOnTheirCells) {
    for (int row = 5; row < 8; ++row) setKey(7, row, 2);
    board().findMatches();
    EXPECT_EQ(score_.getScore(), 50 + 15);
    EXPECT_EQ(points_->line(0).getRect(false).x, kLeft + 7 * kCell);
    EXPECT_EQ(points_->line(0).getRect(false).y, kTop + 8 * kCell - 3 * kCell / 2);
}

// --- Hints ---

struct HintCase {
    const char* name;
    std::vector<std::pair<int, int>> cells;  // key 1
    std::pair<int, int> beyond, side;        // the two hinted cells
};

TEST_F(Board, TheHintFindsTheRecognisedShapesAndOnlyThose) {
    EXPECT_TRUE(board().noMovesLeft());
    board().showHintMove();
    for (kaMatchThreeGameItem* item : board().getItems()) EXPECT_EQ(item->getState(), kaMatchThreeGameItem::kIdle);

    const std::vector<HintCase> cases = {
        {"vertical pair, beside the cell below", {{2, 3}, {2, 4}, {1, 5}}, {2, 5}, {1, 5}},
        {"vertical pair, beside the cell above", {{2, 3}, {2, 4}, {3, 2}}, {2, 2}, {3, 2}},
        {"vertical three, beside below", {{5, 1}, {5, 2}, {5, 3}, {6, 4}}, {5, 4}, {6, 4}},
        {"horizontal pair, right end", {{3, 2}, {4, 2}, {5, 3}}, {5, 2}, {5, 3}},
        {"horizontal pair, left end", {{3, 2}, {4, 2}, {2, 1}}, {2, 2}, {2, 1}},
        {"at the right edge", {{6, 0}, {7, 0}, {5, 1}}, {5, 0}, {5, 1}},
        {"at the bottom edge", {{0, 6}, {0, 7}, {1, 5}}, {0, 5}, {1, 5}},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene_.setCheckerKeys();
        for (auto cell : c.cells) setKey(cell.first, cell.second, 1);
        ASSERT_FALSE(board().noMovesLeft());
        board().showHintMove();
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                bool hinted = std::pair{col, row} == c.beyond || std::pair{col, row} == c.side;
                EXPECT_EQ(tile(col, row)->getItem()->getState() == kaMatchThreeGameItem::kHint, hinted)
                    << col << ", " << row;
            }
        for (kaMatchThreeGameItem* item : board().getItems()) item->clearHint();
    }

    // Not recognised: a gap in a line, and one in line beyond a pair.
    for (auto cells : {std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {2, 2}},
                       std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {4, 4}}}) {
        scene_.setCheckerKeys();
        for (auto cell : cells) setKey(cell.first, cell.second, 1);
        EXPECT_TRUE(board().noMovesLeft());
    }
}

TEST_F(Board, AHintElsewhereDoesNotHoldUpAKeptSwap) {
    setKey(2, 3, 1);
    setKey(2, 4, 1);
    setKey(1, 5, 1);
    board().showHintMove();
    ASSERT_EQ(tile(2, 5)->getItem()->getState(), kaMatchThreeGameItem::kHint);
    board().setState(kaMatchThreeGameBoard::kRemoval);
    board().showHintMove();  // only at rest
    board().setState(kaMatchThreeGameBoard::kAtRest);
    // A kept swap far from the hint: (6, 7) and (7, 7) with a run of 2s.
    setKey(6, 7, 2);
    setKey(7, 7, 8);
    setKey(7, 6, 2);
    setKey(7, 5, 2);
    ASSERT_TRUE(scene_.swap(tile(6, 7), tile(7, 7)));
    EXPECT_EQ(tile(2, 5)->getItem()->getState(), kaMatchThreeGameItem::kIdle);
    ASSERT_TRUE(scene_.settle(300));
}

TEST_F(Board, ASwapThatMakesNoRunGoesBack) {
    kaMatchThreeGameItem* a = tile(0, 0)->getItem();
    kaMatchThreeGameItem* b = tile(1, 0)->getItem();
    EXPECT_FALSE(scene_.swap(tile(0, 0), tile(1, 0)));
    EXPECT_EQ(tile(0, 0)->getItem(), a);
    EXPECT_EQ(tile(1, 0)->getItem(), b);
    EXPECT_EQ(board().getState(), kaMatchThreeGameBoard::kAtRest);
}

}  // namespace
}  // namespace lum::matchthree_test
