// The bonus game's levels on the real application: the next-level question
// with its line, the finish after the last level, the best score, and the
// level files' names.
#include <gtest/gtest.h>

#include <string>

#include "application/kaScore.h"
#include "controls/xuiLabel.h"
#include "minigame_fixture.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaLeaveDialog.h"

namespace lum::minigames_test {
namespace {

// The fixture tests start from the same profile, at level 1 of 2, and call the application's win
// or start method directly instead of playing the board. A win takes its points from the score
// object, so these are set before onMatchThreeWon; the outcome is then read from the profile and
// from the two dialogs. The file names are checked without the fixture, because bonusLevelFile is
// called on the class and needs no application.
TEST(BonusLevelFile, TheLevelNumberHasTwoDigits) {
    EXPECT_EQ(kaApplication::bonusLevelFile(1), L"matchthree01.mtg");
    EXPECT_EQ(kaApplication::bonusLevelFile(3), L"matchthree03.mtg");
    EXPECT_EQ(kaApplication::bonusLevelFile(12), L"matchthree12.mtg");
}

class BonusGame : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        app().switchPage(14);
        profile.playingUnlimited = true;
        profile.unlimitedmode = 1;
        profile.bonusgamelevel = 1;
        profile.maxbonusgamelevel = 2;
    }
    kaLeaveDialog* dialog(const wchar_t* id) { return app().getDialog(id); }
};

TEST_F(BonusGame, AWonLevelAsksForTheNextAndTheLastOneFinishesTheGame) {
    app().getScore()->setScore(4200);
    // The old best lies between the two results: 4200 must leave 9000 alone, and 12000 must
    // replace it.
    profile.bestunlimitedbonusscore = 9000;
    app().onMatchThreeWon();
    EXPECT_EQ(profile.bonusgamelevel, 2);
    EXPECT_EQ(profile.unlimitedbonusscore, 4200);
    EXPECT_EQ(profile.bestunlimitedbonusscore, 9000);  // never less
    kaLeaveDialog* next = dialog(L"nextBonusGameLevelDlg");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isOpen());
    auto* line = dynamic_cast<xuiLabel*>(findNode(L"bonusgamelevellabel", kNodeLabel, next->getOverlay()));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getCaption(), L"Bonus level 2 of 2");
    game.step(10);
    // Closed by hand, so that finding it closed after the second win shows that the question was
    // not asked again.
    app().hideDialog(next, 0.0f);

    app().getScore()->setScore(12000);
    app().onMatchThreeWon();
    // The level has gone from 2 to 3, past the maximum of 2, which selects the finish dialog.
    EXPECT_EQ(profile.bonusgamelevel, 3);
    EXPECT_EQ(profile.bestunlimitedbonusscore, 12000);
    EXPECT_FALSE(next->isOpen());
    ASSERT_NE(dialog(L"finishBonusGameDlg"), nullptr);
    EXPECT_TRUE(dialog(L"finishBonusGameDlg")->isOpen());
    EXPECT_TRUE(profile.isunlimitedbonusrestarted);
    EXPECT_FALSE(profile.isunlimitedbonusfinish);
}

TEST_F(BonusGame, TheNextLevelLoadsItsFileAndStartsThePage) {
    profile.bonusgamelevel = 2;
    app().startNextBonusGameLevel();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getRows(), 6);
    // 19 is the screen that the mini-game table gives for the mtg extension.
    EXPECT_EQ(app().getRequestedScreen(), 19);
    EXPECT_EQ(app().getMusicTheme(), 3);
}

}  // namespace
}  // namespace lum::minigames_test
