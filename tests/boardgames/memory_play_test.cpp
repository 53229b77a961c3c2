// Memory pairs on the sample archive's library level through the real
// application: a bot finds every pair, judged after the delay or at once by
// the next click, with misses among them; the end; and the page left while a
// tile turns and shown again. The bakery's level of same-type pairs, each
// picture on one tile, is played to its end too.
#include <gtest/gtest.h>

#include <set>

#include "application/kaLevel.h"
#include "base/ContentText.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "memory_page.h"
#include "widgets/kaPda.h"

namespace lum::memory_test {
namespace {

constexpr int kTiles = 36;
constexpr int kPairs = 18;

class MemoryPlay : public MemoryPage {
protected:
    void SetUp() override {
        open();
        enter(L"m2_library.m2g", L"library");
    }
    bool panelButtonEnabled(int button) {
        xuiButton* b = app().getPda()->getButton(button);
        return b != nullptr && b->getState() != kButtonDisabled;
    }
    // Every pair but `leave`, judged in turn after the delay, by a click on
    // the second tile while it turns, and by a click during the delay; a miss
    // before every fourth pair.
    void findPairs(int leave) {
        int misses = 0;
        for (int found = 0; board()->getPairsFound() < kPairs - leave; ++found) {
            SCOPED_TRACE(state());
            if (found % 4 == 0) {
                auto [a, b] = twoTiles(false);
                ASSERT_NE(a, nullptr);
                turn(a);
                turn(b);
                ASSERT_TRUE(settle());
                ++misses;
                EXPECT_FALSE(a->isRevealed()) << "a miss turns back";
                EXPECT_FALSE(b->isRevealed());
                EXPECT_TRUE(board()->getLabel(kaMatchTwoGameBoard::kLabelMiss)->hasFlags(kNodeRender));
            }
            auto [a, b] = twoTiles(true);
            ASSERT_NE(a, nullptr);
            const int pairs = board()->getPairsFound();
            const int score = app().getScore()->getScore();
            turn(a);
            turn(b);
            if (found % 3 == 1) {
                ASSERT_TRUE(b->isFlipping());
                turn(b);
                EXPECT_EQ(board()->getPairsFound(), pairs + 1) << "judged at once";
            } else if (found % 3 == 2) {
                ASSERT_TRUE(game().runUntil([&] { return board()->isJudging(); }, 20, "the delay"));
                turn(a);
                EXPECT_EQ(board()->getPairsFound(), pairs + 1) << "judged at once";
            }
            ASSERT_TRUE(settle());
            EXPECT_EQ(board()->getPairsFound(), pairs + 1);
            EXPECT_FALSE(a->hasFlags(kNodeRender)) << "a pair leaves the board";
            EXPECT_FALSE(b->hasFlags(kNodeRender));
            EXPECT_GT(app().getScore()->getScore(), score);
        }
        misses_ = misses;
    }
    int misses_ = 0;
};

TEST_F(MemoryPlay, TheStartShufflesTheLevelsTilesOntoTheGrid) {
    ASSERT_EQ(tiles().size(), static_cast<size_t>(kTiles));
    std::vector<int> values;
    for (int k = 0; k < kTiles; ++k) {
        kaMatchTwoGameTile* tile = tiles()[static_cast<size_t>(k)];
        const Rect r = tile->getRect(false);
        EXPECT_EQ(r.x, 78 * (k % 6));
        EXPECT_EQ(r.y, 78 * (k / 6));
        EXPECT_FALSE(tile->isRevealed());
        values.push_back(tile->getValue());
    }
    std::vector<int> inFileOrder;
    for (int round = 0; round < 2; ++round) {
        for (int v = 1; v <= kPairs; ++v) inFileOrder.push_back(v);
    }
    EXPECT_NE(values, inFileOrder) << "shuffled";
    ASSERT_NE(app().getMatchTwoGame()->getOverlay(), nullptr);
    EXPECT_EQ(app().getMatchTwoGame()->getOverlay()->getName(), L"matchtwogame_library");
    EXPECT_TRUE(board()->getLabel(kaMatchTwoGameBoard::kLabelIdentical)->hasFlags(kNodeRender));
    // The picture shows only once a tile is turned.
    kaMatchTwoGameTile* tile = tiles().front();
    const Rect r = tile->getRect(true);
    game().step();
    const uint32_t covered = game().pixel(r.x + 37, r.y + 37);
    turn(tile);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(tile->isRevealed());
    game().step();
    EXPECT_NE(game().pixel(r.x + 37, r.y + 37), covered);
}

TEST_F(MemoryPlay, ABotFindsEveryPairAndTheLastOneEndsTheGame) {
    findPairs(0);
    EXPECT_EQ(board()->getPairsFound(), kPairs);
    EXPECT_EQ(board()->getAttempts(), kPairs + misses_);
    ASSERT_TRUE(board()->isWon());
    xuiLabel* end = board()->getLabel(kaMatchTwoGameBoard::kLabelEnd);
    EXPECT_TRUE(end->hasFlags(kNodeRender));
    EXPECT_EQ(end->getCaption(),
              formatContentText(board()->getLabel(kaMatchTwoGameBoard::kLabelEndFormat)->getCaption(),
                                {board()->getAttempts()}));
    EXPECT_FALSE(panelButtonEnabled(kaPda::kMenuButton));
    // 3.3 s later the application takes over.
    game().step(80);
    EXPECT_TRUE(board()->isWon());
    ASSERT_TRUE(game().runUntil([&] { return wonAndHandedOver(); }, 10, "the win"));
}

TEST_F(MemoryPlay, TheLastPairJudgedByAClickDuringTheDelayTurnsThePanelOffToo) {
    findPairs(1);
    app().setPdaButtonsEnabled(true);
    auto [a, b] = twoTiles(true);
    ASSERT_NE(a, nullptr);
    turn(a);
    turn(b);
    ASSERT_TRUE(game().runUntil([&] { return board()->isJudging(); }, 20, "the delay"));
    turn(a);
    EXPECT_TRUE(board()->isWon());
    EXPECT_FALSE(panelButtonEnabled(kaPda::kMenuButton));
    ASSERT_TRUE(game().runUntil([&] { return wonAndHandedOver(); }, 100, "the win"));
}

TEST_F(MemoryPlay, LeavingThePageWhileATileTurnsAndShowingItAgainStartsOver) {
    auto [a, b] = twoTiles(true);
    turn(a);
    turn(b);
    ASSERT_TRUE(settle());
    ASSERT_EQ(board()->getPairsFound(), 1);
    kaMatchTwoGameTile* turning = onBoard().front();
    turn(turning);
    ASSERT_TRUE(turning->isFlipping());
    leaveAndComeBack();
    EXPECT_EQ(board()->getPairsFound(), 0);
    EXPECT_EQ(onBoard().size(), static_cast<size_t>(kTiles)) << "the found pair is back";
    for (kaMatchTwoGameTile* tile : tiles()) {
        EXPECT_FALSE(tile->isRevealed());
        EXPECT_FALSE(tile->isFlipping());
    }
    EXPECT_EQ(board()->getFirstTile(), nullptr);

    // Unloaded while a tile turns by a page that shows no mini-game, loaded
    // and shown again.
    turn(onBoard().front());
    app().switchPage(kMainMenuPage);
    EXPECT_EQ(board()->getChildCount(), 0);
    EXPECT_EQ(board()->getFirstTile(), nullptr);
    game().step(10);
    enter(L"m2_library.m2g", L"library");
    findPairs(0);
    ASSERT_TRUE(game().runUntil([&] { return wonAndHandedOver(); }, 100, "the win"));
}

TEST_F(MemoryPlay, TwentyLoadsAndUnloadsKeepTheLiveSurfaceCount) {
    expectRoundsKeepTheSurfaceCount([this](int) {
        enter(L"m2_library.m2g", L"library");
        turn(onBoard().front());
    });
}

class MemoryAdventure : public MemoryPage {};

TEST_F(MemoryAdventure, APreparedPlayerGoesOnWithLevelThreesPairsAndTheLastPairBringsTheClue) {
    openAsPlayer("level3_minigame");
    continueAdventure(kPage, L"howToPlayMatchTwoGameOkBtn");
    ASSERT_NE(app().getCurrentLevel(), nullptr);
    EXPECT_EQ(app().getCurrentLevel()->minigame, L"m2_library.m2g");
    ASSERT_EQ(tiles().size(), static_cast<size_t>(kTiles));
    findEveryPair();
    EXPECT_EQ(board()->getPairsFound(), kPairs);
    EXPECT_TRUE(game().runUntil([&] { return isOpen(L"clueFoundDlg"); }, 200, "the clue"));
}

// Same type: thirty-six pictures, the two halves of a pair in groups of
// their own; the similar rule's help shows beside the bakery's backdrop.
class MemoryBakery : public MemoryPage {
protected:
    void SetUp() override {
        open();
        enter(L"m2_bakery.m2g", L"bakery");
    }
};

TEST_F(MemoryBakery, EverySameTypePairIsFoundAndTheLastOneEndsTheGame) {
    ASSERT_EQ(tiles().size(), static_cast<size_t>(kTiles));
    std::set<const xuiTexture*> pictures;
    for (kaMatchTwoGameTile* tile : tiles()) pictures.insert(tile->getImage());
    EXPECT_EQ(pictures.size(), static_cast<size_t>(kTiles)) << "no picture twice";
    ASSERT_NE(app().getMatchTwoGame()->getOverlay(), nullptr);
    EXPECT_EQ(app().getMatchTwoGame()->getOverlay()->getName(), L"matchtwogame_bakery");
    EXPECT_TRUE(board()->getLabel(kaMatchTwoGameBoard::kLabelSameType)->hasFlags(kNodeRender));
    EXPECT_FALSE(board()->getLabel(kaMatchTwoGameBoard::kLabelIdentical)->hasFlags(kNodeRender));
    // Each value is on one tile of each half, and those two pair.
    for (kaMatchTwoGameTile* a : tiles()) {
        int partners = 0;
        for (kaMatchTwoGameTile* b : tiles()) partners += a != b && a->getValue() == b->getValue();
        EXPECT_EQ(partners, 1) << a->getValue();
        EXPECT_NE(a->getGroup(), kaMatchTwoGameTile::kNoGroup);
    }
    findEveryPair();
    EXPECT_EQ(board()->getPairsFound(), kPairs);
    ASSERT_TRUE(board()->isWon());
    ASSERT_TRUE(game().runUntil([&] { return wonAndHandedOver(); }, 200, "the win"));
}

}  // namespace
}  // namespace lum::memory_test
