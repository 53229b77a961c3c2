// The match-three game's input and helps on the real page: selecting and
// deselecting, drags, swaps that go back, the idle hint, the help popups'
// placing, and pausing while a help is up.
#include <gtest/gtest.h>

#include "controls/xuiImage.h"
#include "minigame_fixture.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum::minigames_test {
namespace {

// Drives the real match-three page with mouse input and reads the result from the game's state and
// the board's tiles and items. The tests begin with startHarbour, which returns once input is open
// and the first fill has landed, so the board can be clicked at once. From there game.click or
// game.step moves time on, and the checks follow. The helpers address tiles by column then row,
// look for an item in a given state, and search the live board for a swap that must fail.
class MatchThreeInput : public MiniGameTest {
protected:
    kaMatchThreeGameTile* tile(int col, int row) { return board()->tileAt(col, row); }
    void clickTile(int col, int row) {
        const Point p = centreOf(tile(col, row));
        game.click(p.x, p.y);
    }
    bool anyItemInState(int state) {
        for (kaMatchThreeGameItem* item : board()->getItems())
            if (item->getState() == state) return true;
        return false;
    }
    // A pair of neighbours whose swap makes no run, or none.
    BotMove deadSwap() {
        // Tries out right-hand neighbours only, by exchanging the keys of the live items. No frame
        // runs between the exchange and its undoing, so the game never acts on the trial keys.
        for (int row = 0; row < board()->getRows(); ++row) {
            for (int col = 0; col + 1 < board()->getCols(); ++col) {
                kaMatchThreeGameTile* a = tile(col, row);
                kaMatchThreeGameTile* b = tile(col + 1, row);
                const int keyA = a->itemKey(), keyB = b->itemKey();
                a->getItem()->setKey(keyB);
                b->getItem()->setKey(keyA);
                // makesRun takes the row before the column, the reverse of tileAt. Both ends are
                // tested, since either moved key may complete a run.
                const bool run = board()->makesRun(keyB, row, col) || board()->makesRun(keyA, row, col + 1);
                a->getItem()->setKey(keyA);
                b->getItem()->setKey(keyB);
                // Equal keys are skipped because such a swap would leave the same keys on both
                // tiles, and the caller could not tell whether it went back.
                if (!run && keyA != keyB) return BotMove{a, b, 0};
            }
        }
        // The caller must check a for null before it uses the pair.
        return {};
    }
    xuiContainer* help(int panel) {
        return dynamic_cast<xuiContainer*>(
            findNode(panel == 0 ? L"match3_help_db1" : L"match3_help_db2", kNodeContainer, matchThree()));
    }
};

TEST_F(MatchThreeInput, AClickOnANonNeighbourDeselectsAndSelectsNothing) {
    startHarbour(false);
    clickTile(0, 0);
    EXPECT_EQ(matchThree()->getState(), kaMatchThreeGame::kSelected);
    EXPECT_EQ(matchThree()->getSelectedA(), tile(0, 0));
    ASSERT_NE(matchThree()->getCurrentMarker(), nullptr);
    EXPECT_TRUE(matchThree()->getCurrentMarker()->hasFlags(kNodeRender));
    // (3,3) does not touch (0,0), so this second click drops the selection instead of moving it
    // there.
    clickTile(3, 3);
    EXPECT_EQ(matchThree()->getState(), kaMatchThreeGame::kPlay);
    EXPECT_EQ(matchThree()->getSelectedA(), nullptr);
    EXPECT_FALSE(matchThree()->getCurrentMarker()->hasFlags(kNodeRender));
    // A press beside the board selects nothing.
    game.click(240, 100);
    EXPECT_EQ(matchThree()->getState(), kaMatchThreeGame::kPlay);
}

TEST_F(MatchThreeInput, ASwapThatMakesNoRunGoesBackAndADragSwapsWithoutASecondClick) {
    startHarbour(false);
    const BotMove dead = deadSwap();
    ASSERT_NE(dead.a, nullptr);
    const int keyA = dead.a->itemKey(), keyB = dead.b->itemKey();
    const Point a = centreOf(dead.a), b = centreOf(dead.b);
    game.click(a.x, a.y);
    game.click(b.x, b.y);
    EXPECT_EQ(matchThree()->getState(), kaMatchThreeGame::kSwapping);
    ASSERT_TRUE(game.runUntil([&] { return matchThree()->getState() == kaMatchThreeGame::kSwappingBack; }, 15,
                              "the swap turned back"));
    // The keys are compared only at rest, since in kSwappingBack the items are still on their way.
    ASSERT_TRUE(game.runUntil([&] { return atRest(); }, 15, "the items came back"));
    EXPECT_EQ(dead.a->itemKey(), keyA);
    EXPECT_EQ(dead.b->itemKey(), keyB);

    // Pressed on one tile and dragged into the next: the swap starts at once.
    game.move(a.x, a.y);
    game.press(a.x, a.y);
    game.step();
    EXPECT_TRUE(matchThree()->isDragging());
    game.move(b.x, b.y);
    game.step();
    // The button is still down here, so it is the move into the neighbour that starts the swap,
    // not the release.
    EXPECT_EQ(matchThree()->getState(), kaMatchThreeGame::kSwapping);
    EXPECT_EQ(matchThree()->getSelectedB(), dead.b);
    game.release(b.x, b.y);
    ASSERT_TRUE(game.runUntil([&] { return atRest(); }, 40, "the drag's swap came back"));
}

TEST_F(MatchThreeInput, ThirtySecondsWithoutInputShowAHintAndAnyInputPutsItOff) {
    startHarbour(false);
    ASSERT_FALSE(anyItemInState(kaMatchThreeGameItem::kHint));
    game.step(700);  // 28 s
    game.move(20, 20);
    // One frame is 40 ms, so 700 steps make 28 s. The mouse move refills the timer; without that
    // the hint would come about 2 s into the next wait.
    EXPECT_FLOAT_EQ(matchThree()->getIdleTimer(), kaMatchThreeGame::kIdleHintSeconds);
    game.step(740);  // 29.6 s
    EXPECT_FALSE(anyItemInState(kaMatchThreeGameItem::kHint));
    // 12 frames add 0.48 s to the 29.6 s, which takes the idle time to 30.08 s, just past the
    // limit.
    game.step(12);
    EXPECT_TRUE(anyItemInState(kaMatchThreeGameItem::kHint));
}

TEST_F(MatchThreeInput, TheHelpPopupPointsUpAboveTheMiddleAndDownBelowIt) {
    startHarbour(false);
    const struct {
        int panel, x, y, left, top;
        bool up;
    } cases[] = {{0, 400, 279, 125, 271, true},
                 {0, 400, 280, 125, -20, false},
                 {1, 400, 100, 96, 92, true},
                 {0, 100, 300, -5, 0, false}};
    // The arrow turns between y 279 and 280. Pointing up, the top is y - 8 (279 gives 271);
    // pointing down, it is y - 300 (280 gives -20). The left is x - 275 for panel 0 and x - 304
    // for panel 1, but not below -5 in the last case, where 100 - 275 would be -175.
    for (const auto& c : cases) {
        app().showMatchThreeHelp(true, c.panel, c.x, c.y);
        xuiContainer* panel = help(c.panel);
        const Rect r = panel->getRect(false);
        EXPECT_EQ(r.x, c.left) << c.panel << " " << c.y;
        EXPECT_EQ(r.y, c.top) << c.panel << " " << c.y;
        auto* up = findNode(L"match3_help_arrowup", kNodeImage, panel);
        auto* down = findNode(L"match3_help_arrowdown", kNodeImage, panel);
        EXPECT_EQ(up->hasFlags(kNodeRender), c.up);
        EXPECT_EQ(down->hasFlags(kNodeRender), !c.up);
        app().showMatchThreeHelp(false, c.panel, 0, 0);
        EXPECT_FALSE(panel->hasFlags(kNodeRender));
    }
}

TEST_F(MatchThreeInput, PausingUnderTheFirstHelpClosesItAndEndsTheTutorialsGlow) {
    startHarbour(true);
    ASSERT_EQ(matchThree()->getState(), kaMatchThreeGame::kFirstHelp);
    // Shows that the glow is on before the pause, so that its absence afterwards means something.
    EXPECT_TRUE(anyItemInState(kaMatchThreeGameItem::kTutorialHighlight));
    app().pauseGame();
    ASSERT_TRUE(app().isPaused());
    EXPECT_FALSE(help(0)->hasFlags(kNodeRender));
    EXPECT_EQ(matchThree()->getState(), kaMatchThreeGame::kPlay);
    EXPECT_FALSE(anyItemInState(kaMatchThreeGameItem::kTutorialHighlight));
    for (kaMatchThreeGameItem* item : board()->getItems()) EXPECT_FALSE(item->hasFlags(kNodeRender));
    app().resumeGame();
    // resumeGame itself brings the items back, as no frame is stepped in between. Items that have
    // vanished must stay hidden.
    for (kaMatchThreeGameItem* item : board()->getItems()) EXPECT_EQ(item->hasFlags(kNodeRender), !item->hasVanished());
}

}  // namespace
}  // namespace lum::minigames_test
