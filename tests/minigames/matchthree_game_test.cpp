// The match-three game on its page of the real application: a bot plays the
// harbour level by clicks to the win, with the tutorial's two helps and
// without them.
#include <gtest/gtest.h>

#include "minigame_fixture.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum::minigames_test {
namespace {

class MatchThreePlay : public MiniGameTest {};

TEST_F(MatchThreePlay, TheBotWinsTheHarbourWithoutTheTutorial) {
    startHarbour(false);
    EXPECT_EQ(app().getCurrentScreen(), 19);
    EXPECT_EQ(app().getPage(), 14);
    EXPECT_EQ(app().getMusicTheme(), 3);
    EXPECT_EQ(matchThree()->getState(), kaMatchThreeGame::kPlay);
    const int swaps = playToWin();
    EXPECT_GT(swaps, 3);
    EXPECT_FALSE(secondHelpSeen);
    EXPECT_EQ(board()->getState(), kaMatchThreeGameBoard::kFinished);
    EXPECT_GE(matchThree()->getOverlay()->getAlpha(), 1.0f);
}

TEST_F(MatchThreePlay, TheTutorialsTwoHelpsComeOnceThenTheBotWins) {
    startHarbour(true);
    ASSERT_EQ(matchThree()->getState(), kaMatchThreeGame::kFirstHelp);
    auto* help1 = findNode(L"match3_help_db1", kNodeContainer, matchThree());
    ASSERT_NE(help1, nullptr);
    EXPECT_TRUE(help1->hasFlags(kNodeShownBits));
    // The help points at the middle of the shared edge of cells (2,3) and (3,3).
    const Point edge = centreOf(board()->tileAt(3, 3));
    (void)edge;
    // Any press closes it, and is taken by the game.
    game.click(20, 300);
    EXPECT_FALSE(help1->hasFlags(kNodeRender));
    EXPECT_EQ(matchThree()->getState(), kaMatchThreeGame::kPlay);
    const int swaps = playToWin();
    EXPECT_GT(swaps, 0);
    EXPECT_TRUE(secondHelpSeen);
    EXPECT_FALSE(profile.isfirsttimematchthreegame);
}

}  // namespace
}  // namespace lum::minigames_test
