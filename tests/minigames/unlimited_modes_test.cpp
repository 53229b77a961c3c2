// The unlimited modes on the real application: the bonus game's chain from
// the main menu's button through both levels, played by a bot, to the finish
// and the restart question; and a fresh seek-and-find game.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaScore.h"
#include "base/Random.h"
#include "controls/xuiButton.h"
#include "minigame_fixture.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum::minigames_test {
namespace {

class UnlimitedModes : public MiniGameTest {
protected:
    bool isOpen(const wchar_t* id) {
        kaLeaveDialog* dialog = app().getDialog(id);
        return dialog != nullptr && dialog->isOpen();
    }
    // The bonus game's page has faded in and its board has landed.
    void waitForBonusLevel() {
        ASSERT_TRUE(game.runUntil(
            [&] {
                return app().getPage() == 14 && !app().isInputBlocked() &&
                       matchThree()->getState() == kaMatchThreeGame::kPlay && atRest();
            },
            400, "a bonus level ready"));
    }
};

TEST_F(UnlimitedModes, TheBonusChainPlaysBothLevelsThenFinishesAndAsksBeforeItRestarts) {
    app().switchPage(1);
    profile.isunlimitedbonusunlocked = true;
    profile.isfirsttimematchthreegame = false;
    seedGameRandom(3);
    app().onButton(L"unlimitedBonusBtn");
    ASSERT_TRUE(profile.playingUnlimited);
    ASSERT_NE(app().getLevels(), nullptr);
    EXPECT_EQ(app().getLevels()->getMode(), kaLevels::kUnlimited);
    EXPECT_EQ(profile.maxbonusgamelevel, 2);  // the content has two
    waitForBonusLevel();
    EXPECT_EQ(board()->getRows(), 5);
    ASSERT_NE(matchThree()->getOverlay(), nullptr);
    EXPECT_EQ(matchThree()->getOverlay()->getName(), L"matchthree_" + app().getSceneName());
    EXPECT_TRUE(app().getPda()->getButton(kaPda::kShuffleButton)->hasFlags(kNodeRender));

    bot.playToWin();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(profile.bonusgamelevel, 2);
    ASSERT_TRUE(game.runUntil([&] { return isOpen(L"nextBonusGameLevelDlg") && !app().hasEffect(); }, 50,
                              "the next level's question"));
    ASSERT_TRUE(game.click(L"nextBonusGameYesBtn"));
    waitForBonusLevel();
    EXPECT_EQ(board()->getRows(), 6);

    bot.playToWin();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(profile.bonusgamelevel, 3);
    ASSERT_TRUE(game.runUntil([&] { return isOpen(L"finishBonusGameDlg") && !app().hasEffect(); }, 50,
                              "the bonus game's finish"));
    EXPECT_TRUE(profile.isunlimitedbonusrestarted);
    ASSERT_TRUE(game.click(L"finishBonusGameMainMenuBtn"));
    ASSERT_TRUE(game.runUntil([&] { return app().getPage() == 1 && !app().hasEffect(); }, 200, "the main menu"));
    EXPECT_EQ(board(), nullptr);

    // The next start asks first.
    app().onButton(L"unlimitedBonusBtn");
    ASSERT_TRUE(game.runUntil([&] { return isOpen(L"restartUnlimitedBonusGameDlg"); }, 50, "the restart question"));
}

TEST_F(UnlimitedModes, AFreshSeekAndFindGameCountsEverySetAndPicksItsLocationByTheSeed) {
    profile.playingUnlimited = true;
    profile.unlimitedmode = 0;
    profile.unlimitedsafscore = 900;
    app().startUnlimited();
    ASSERT_NE(app().getLevels(), nullptr);
    EXPECT_EQ(profile.unlimitedsafscore, 0);
    // Every set of every location of the catalogue.
    int sets = 0;
    for (int i = 0; i < app().getLevels()->getChildCount(); ++i) sets += app().getLevels()->levelAt(i)->sets;
    EXPECT_GT(sets, 0);
    EXPECT_EQ(profile.pickedobjectsunlimited, sets);
    EXPECT_EQ(app().getScore()->getScore(), 0);
    std::set<std::wstring> picked;
    for (unsigned seed : {1u, 1u}) {
        seedGameRandom(seed);
        app().pickRandomLocation();
        picked.insert(app().getSceneName());
    }
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_NE(app().getLevels()->findByLocation(*picked.begin()), nullptr);

    // Not playing unlimited: the catalogue goes and nothing loads.
    profile.playingUnlimited = false;
    app().startUnlimited();
    EXPECT_EQ(app().getLevels(), nullptr);
}

}  // namespace
}  // namespace lum::minigames_test
