// The board's set up: the first fill with its tutorial move, refills and
// reshuffles without runs, the bounded draws with few item types, the cell
// accessors, the size clamp, the reshuffle that waits for rest, and the
// board's reader.
#include <gtest/gtest.h>

#include <chrono>

#include "board_fixture.h"
#include "factory/kaMatchThreeGameBoardReader.h"
#include "game_harness.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"

namespace lum::matchthree_test {
namespace {

using testing_support::Watchdog;

// The run check comes before any frame is stepped, so it sees the fill itself and not a board
// tidied up by later matching. Four seeds are tried because the tutorial pattern has to hold
// whatever the draws around it give.
TEST(BoardFill, FirstFillHasNoRunButTheTutorialMoveWhichLeavesAColumnPowerUp) {
    Watchdog watchdog(std::chrono::seconds(60), "first fill");
    for (unsigned seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        BoardScene scene(boardLayout(8, 8, 6, seed));
        scene.start();
        EXPECT_EQ(scene.board().getState(), kaMatchThreeGameBoard::kDroppingIn);
        EXPECT_FALSE(scene.anyRun());
        EXPECT_EQ(static_cast<int>(scene.board().getItems().size()), 64);
        // The pattern: column 3 holds type 3 at rows 1, 2 and 4, type 2 at row 3;
        // (2, 3) holds type 3.
        int first = scene.typeKey(3);
        EXPECT_EQ(scene.key(3, 1), first);
        EXPECT_EQ(scene.key(3, 2), first);
        EXPECT_EQ(scene.key(2, 3), first);
        EXPECT_EQ(scene.key(3, 4), first);
        // typeKey(3) is key 4 and typeKey(2) is key 3, as keys start at 1. Column 3 therefore
        // reads 4, 4, 3, 4 from row 1 to row 4, with another 4 waiting at (2, 3): one swap away
        // from four in a line, but no run yet.
        EXPECT_EQ(scene.key(3, 3), scene.typeKey(2));
        ASSERT_TRUE(scene.settle());
        // Every item was restacked into "items", lower items drawn later.
        xuiContainer* items = scene.board().getItemsContainer();
        ASSERT_EQ(items->getChildCount(), 64);
        for (int i = 1; i < items->getChildCount(); ++i)
            EXPECT_LE(items->getChild(i - 1)->getRect(false).y, items->getChild(i)->getRect(false).y);

        kaMatchThreeGameTile* a = nullptr;
        kaMatchThreeGameTile* b = nullptr;
        scene.board().markTutorialTiles(a, b);
        ASSERT_EQ(a, scene.tile(2, 3));
        ASSERT_EQ(b, scene.tile(3, 3));
        EXPECT_EQ(a->getItem()->getState(), kaMatchThreeGameItem::kTutorialHighlight);
        // A highlighted item does not count as idle, although the board is at rest. The highlight
        // has to be cleared before anything that waits with settle().
        EXPECT_FALSE(scene.board().allItemsIdle());
        scene.board().clearTutorialHighlight();
        EXPECT_TRUE(scene.board().allItemsIdle());

        ASSERT_TRUE(scene.swap(a, b));
        // The item from (2, 3) lands on (3, 3) and completes rows 1 to 4 of column 3. A vertical
        // run of four gives the column power-up, and it goes to the tile that received the item,
        // which is b.
        EXPECT_EQ(b->getPowerUpKind(), kaMatchThreeGameTile::kPowerUpColumn);
        // swap() ends with findMatches(), which starts the removal at once, so the state is
        // visible without another frame.
        EXPECT_EQ(scene.board().getState(), kaMatchThreeGameBoard::kRemoval);
        ASSERT_TRUE(scene.settle());
    }
}

TEST(BoardFill, EachTileFindsTheShadowAtItsPositionAndThePowerUpContainer) {
    BoardScene scene(boardLayout(6, 5, 6, 3));
    scene.start();
    // The layout has 6 rows and 5 columns, so (4, 5) as column and row is the last cell of the
    // board. A mix-up of the two indices would show here.
    kaMatchThreeGameTile* tile = scene.tile(4, 5);
    ASSERT_NE(tile->getShadow(), nullptr);
    EXPECT_EQ(tile->getShadow()->getRect(false).x, tile->getRect(false).x);
    EXPECT_EQ(tile->getShadow()->getRect(false).y, tile->getRect(false).y);
    EXPECT_EQ(tile->getPowerUpContainer(), scene.board().getPowerUpsContainer());
}

TEST(BoardFill, ReshuffleAndRefillNeverLeaveARun) {
    Watchdog watchdog(std::chrono::seconds(60), "reshuffle");
    BoardScene scene(boardLayout(8, 8, 5, 11));
    scene.start();
    ASSERT_TRUE(scene.settle());
    // No frame is stepped between the rounds: the first reshuffle meets a board at rest, the later
    // ones a board still dropping in. Both are carried out at once. The item list and the
    // container must both stay at 64, which shows that the replaced items leave both.
    for (int i = 0; i < 10; ++i) {
        scene.board().reshuffle();
        EXPECT_EQ(scene.board().getState(), kaMatchThreeGameBoard::kDroppingIn);
        EXPECT_EQ(static_cast<int>(scene.board().getItems().size()), 64);
        EXPECT_EQ(scene.board().getItemsContainer()->getChildCount(), 64);
        EXPECT_FALSE(scene.anyRun());
    }
    ASSERT_TRUE(scene.settle());
}

// Three or four types cannot always avoid a run: the draws are bounded, the
// fill ends and no cell stays empty.
TEST(BoardFill, FewItemTypesEndTheFillAndTheRefill) {
    Watchdog watchdog(std::chrono::seconds(60), "few item types");
    for (int types : {1, 2, 3, 4}) {
        SCOPED_TRACE(types);
        BoardScene scene(boardLayout(8, 8, types, 5));
        scene.start();
        // With one type, runs cannot be avoided, so the test counts items and does not ask for a
        // board without runs.
        EXPECT_EQ(static_cast<int>(scene.board().getItems().size()), 64);
        scene.board().reshuffle();
        EXPECT_EQ(static_cast<int>(scene.board().getItems().size()), 64);
        // This holds even for one type, whose board is full of runs: landing after a fill starts
        // no matching by itself. That is why findMatches() is called below for three and four
        // types.
        ASSERT_TRUE(scene.settle());
        if (types < 3) continue;  // one or two types match for ever
        // Let the board match and refill until it rests.
        scene.board().findMatches();
        // The cap is ten times the usual one, 20000 frames or 800 seconds of game time, because a
        // board with few types can go through many cascades before it rests.
        ASSERT_TRUE(scene.settle(20000));
    }
}

TEST(BoardFill, WithoutItemTypesTheCellsStayEmpty) {
    BoardScene scene(boardLayout(5, 4, 0, 1));
    scene.start();
    EXPECT_TRUE(scene.board().getItems().empty());
    // An empty item list has to count as idle, otherwise a board without items would never be seen
    // as settled. Five frames are enough as nothing has to land.
    EXPECT_TRUE(scene.settle(5));
}

TEST(BoardCells, AccessOutsideTheBoardOrBeforeInitRaises) {
    BoardScene scene(boardLayout(5, 4, 6, 1));
    try {
        // The scene has built its tiles but start() has not run, so init() has not set up the
        // cells.
        scene.board().cellAt(0, 0);
        FAIL() << "no exception before init";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.message(), "board has not been initialized");
        EXPECT_NE(std::string(e.file()).find("kaMatchThreeGameBoard.h"), std::string::npos);
    }
    scene.start();
    EXPECT_EQ(scene.board().cellAt(3, 4), scene.tile(3, 4));
    // Each pair lies one step past one side of a board of 5 rows and 4 columns: left, right, top,
    // bottom. Column 4 and row 5 are the first invalid indices, while (3, 4) above is the last
    // valid cell.
    for (auto cell : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 5}}) {
        try {
            scene.board().cellRef(cell.first, cell.second);
            FAIL() << "no exception at " << cell.first << ", " << cell.second;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.message(), "subscript out of bounds");
        }
    }
}

TEST(BoardCells, SidesAreClampedAndTheTutorialMoveAlwaysFits) {
    {
        BoardScene scene(boardLayout(3, 2, 6, 1));
        scene.start();
        EXPECT_EQ(scene.board().getRows(), kaMatchThreeGameBoard::kTutorialRows);
        EXPECT_EQ(scene.board().getCols(), kaMatchThreeGameBoard::kTutorialCols);
        // The layout made tiles for 6 cells, but the board has grown to the tutorial size. The
        // added cells have no tile, and the board must still come to rest.
        EXPECT_TRUE(scene.settle());
    }
    {
        BoardScene scene(boardLayout(3, 2, 3, 1));  // no tutorial move without four types
        scene.start();
        EXPECT_EQ(scene.board().getRows(), 3);
        EXPECT_EQ(scene.board().getCols(), 2);
    }
    // A bare board without host, containers or item types. After init() 40 is cut to kMaxSide and
    // -3 is raised to 0; without item types the tutorial's minimum size does not apply.
    kaMatchThreeGameBoard board;
    board.setRows(40);
    board.setCols(-3);
    board.init();
    EXPECT_EQ(board.getRows(), kaMatchThreeGameBoard::kMaxSide);
    EXPECT_EQ(board.getCols(), 0);
}

TEST(BoardReshuffle, AskedDuringRemovalItWaitsForRest) {
    Watchdog watchdog(std::chrono::seconds(60), "shuffle during removal");
    BoardScene scene(boardLayout(8, 8, 6, 9));
    scene.start();
    ASSERT_TRUE(scene.settle());
    scene.setCheckerKeys();
    // Seven empty strings leave rows 0 to 6 alone, and "111" writes key 1 into columns 0 to 2 of
    // row 7. With the checker keys around it this is the one run on the board.
    scene.setKeys({"", "", "", "", "", "", "", "111"});
    scene.board().findMatches();
    ASSERT_EQ(scene.board().getState(), kaMatchThreeGameBoard::kRemoval);
    // A copy of the item pointers, taken so that the comparison after reshuffle() shows that no
    // item was replaced.
    auto before = scene.board().getItems();
    scene.board().reshuffle();
    EXPECT_TRUE(scene.board().isReshufflePending());
    EXPECT_EQ(scene.board().getItems(), before);  // nothing deleted under the running step
    scene.step(3);
    EXPECT_EQ(scene.board().getState(), kaMatchThreeGameBoard::kRemoval);
    // The condition is tested before each frame, so the wait stops right after the update that
    // carried out the reshuffle. The state and the keys below are those of the fresh fill.
    ASSERT_TRUE(scene.runUntil([&] { return !scene.board().isReshufflePending(); }));
    EXPECT_EQ(scene.board().getState(), kaMatchThreeGameBoard::kDroppingIn);
    EXPECT_FALSE(scene.anyRun());
    ASSERT_TRUE(scene.settle());
}

TEST(BoardReshuffle, DuringASwapMoveItWaitsForTheSwapToEnd) {
    BoardScene scene(boardLayout(6, 6, 6, 2));
    scene.start();
    ASSERT_TRUE(scene.settle());
    kaMatchThreeGameItem* moving = scene.tile(0, 0)->getItem();
    // The move is started on the item alone and leads to its own tile, so no swap has to be
    // committed or undone. The board's state is not touched; the moving item is what makes the
    // reshuffle wait.
    moving->startSwapMove(scene.tile(0, 0));
    scene.board().reshuffle();
    EXPECT_TRUE(scene.board().isReshufflePending());
    EXPECT_EQ(scene.tile(0, 0)->getItem(), moving);
    ASSERT_TRUE(scene.runUntil([&] { return !scene.board().isReshufflePending(); }, 50));
    ASSERT_TRUE(scene.settle());
}

// --- The reader ---

TEST(BoardReader, ReadsTexturesOfTheRightKindAndBoundedSidesInPassOne) {
    xuiXMLNodeCache cache;
    xuiTexture normal;
    xuiImage notATexture;
    cache.add(L"t_normal", &normal);
    cache.add(L"t_image", &notATexture);
    // Four texture cases in one list: a right one, a node of the wrong kind, a name the cache does
    // not hold, and attributes left out, such as the one for the cleared-over texture. The last
    // three must leave a null pointer.
    xmlAttributeList attributes({{L"normal", L"t_normal"},
                                 {L"cleared", L"t_image"},
                                 {L"poweruph", L"t_none"},
                                 {L"rows", L"8"},
                                 {L"cols", L"99"}},
                                nullptr);
    kaMatchThreeGameBoard board;
    // Pass 2 runs first, on a fresh board, to show that it sets nothing. In the other order the
    // values of pass 1 would hide that.
    readMatchThreeGameBoard(board, attributes, cache, 2);
    EXPECT_EQ(board.getNormalTexture(), nullptr);
    EXPECT_EQ(board.getRows(), 0);
    readMatchThreeGameBoard(board, attributes, cache, 1);
    EXPECT_EQ(board.getNormalTexture(), &normal);
    EXPECT_EQ(board.getClearedTexture(), nullptr);
    EXPECT_EQ(board.getPowerUpHTexture(), nullptr);
    EXPECT_EQ(board.getClearedOverTexture(), nullptr);
    EXPECT_EQ(board.getRows(), 8);
    // The reader bounds 99 by itself; init() is not called in this test.
    EXPECT_EQ(board.getCols(), kaMatchThreeGameBoard::kMaxSide);
    EXPECT_TRUE(board.isKindOf(142));
    EXPECT_TRUE(board.isKindOf(kNodeContainer));
    EXPECT_TRUE(board.isKindOf(kNodeControl));
    EXPECT_FALSE(board.isKindOf(kNodeImage));
}

}  // namespace
}  // namespace lum::matchthree_test
