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
    const int swaps = bot.playToWin();
    EXPECT_GT(swaps, 3);
    EXPECT_FALSE(bot.secondHelpSeen);
    EXPECT_EQ(board()->getState(), kaMatchThreeGameBoard::kFinished);
    EXPECT_GE(matchThree()->getOverlay()->getAlpha(), 1.0f);
}

TEST_F(MatchThreePlay, TheTutorialsTwoHelpsComeOnceThenTheBotWins) {
    startHarbour(true);
    ASSERT_EQ(matchThree()->getState(), kaMatchThreeGame::kFirstHelp);
    auto* help1 = findNode(L"match3_help_db1", kNodeContainer, matchThree());
    ASSERT_NE(help1, nullptr);
    EXPECT_TRUE(help1->hasFlags(kNodeShownBits));
    // It points down at the middle of the edge cells (2,3) and (3,3) share: (424, 280).
    auto* panel = dynamic_cast<xuiContainer*>(help1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getRect(false).x, 424 - 275);
    EXPECT_EQ(panel->getRect(false).y, 280 - 300);
    // Any press closes it, and is taken by the game.
    game.click(20, 300);
    EXPECT_FALSE(help1->hasFlags(kNodeRender));
    EXPECT_EQ(matchThree()->getState(), kaMatchThreeGame::kPlay);
    const int swaps = bot.playToWin();
    EXPECT_GT(swaps, 0);
    EXPECT_TRUE(bot.secondHelpSeen);
    EXPECT_FALSE(profile.isfirsttimematchthreegame);
}

}  // namespace
}  // namespace lum::minigames_test
