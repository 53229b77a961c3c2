// The bonus game's whole chain on the real game and the sample archive, from
// prepared players and the main menu's button: every bonus level of the
// content played by the match-three bot through clicks, the question before
// each next level, the finish and what it leaves on file, and the restart
// question in the next game. And a saved player at the last level finishes
// the chain from there.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Text.h"
#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "controls/xuiImage.h"
#include "match_three_bot.h"
#include "player_game.h"
#include "test_support.h"

namespace lum::endtoend_test {
namespace {

using players_test::PlayerGame;
using players_test::preparePlayer;
using testing_support::MatchThreeBot;

constexpr std::chrono::seconds kWatchdog{600};

class BonusChain : public ::testing::Test {
protected:
    // The prepared player's game at its main menu.
    void start(const char* profile) {
        preparePlayer(home.path(), profile);
        game = std::make_unique<PlayerGame>(home.path(), kWatchdog);
        bot = std::make_unique<MatchThreeBot>(game->game(), game->app());
        ASSERT_TRUE(game->toMainMenu());
        ASSERT_NE(player(), nullptr);
        ASSERT_TRUE(player()->isunlimitedbonusunlocked);
    }
    kaApplication& app() { return game->app(); }
    kaPlayerProfile* player() { return app().getCurrentProfile(); }
    kaMatchThreeGame* matchThree() { return app().getMatchThreeGame(); }
    bool onMainMenu() { return app().getPage() == 1 && !app().hasEffect(); }
    bool dialogUp(const wchar_t* id) { return game->isOpen(id) && !app().hasEffect(); }

    // The bonus page has faded in and its board has landed.
    void waitForLevel() {
        ASSERT_TRUE(
            game->game().runUntil([&] { return app().getPage() == 14 && !app().isInputBlocked() && bot->atRest(); },
                                  600, "a bonus level ready"));
    }
    // The picture under the board is one of the catalogue's locations.
    void expectLocationPicture() {
        ASSERT_NE(app().getLevels(), nullptr);
        EXPECT_EQ(app().getLevels()->getMode(), kaLevels::kUnlimited);
        EXPECT_NE(app().getLevels()->findByLocation(app().getSceneName()), nullptr)
            << platform::toUtf8(app().getSceneName());
        ASSERT_NE(matchThree()->getOverlay(), nullptr);
        EXPECT_EQ(matchThree()->getOverlay()->getName(), L"matchthree_" + app().getSceneName());
    }
    // Level after level from the current one: each won by the bot; the next
    // one taken through its question, the last one ends at the finish.
    void playToTheFinish() {
        const int levels = matchThree()->getBonusLevelCount();
        ASSERT_GE(levels, 1);
        for (int level = player()->bonusgamelevel; level <= levels; ++level) {
            SCOPED_TRACE("bonus level " + std::to_string(level));
            waitForLevel();
            expectLocationPicture();
            const int scoreBefore = player()->unlimitedbonusscore;
            bot->playToWin();
            ASSERT_FALSE(HasFailure());
            EXPECT_EQ(player()->bonusgamelevel, level + 1);
            EXPECT_GT(player()->unlimitedbonusscore, scoreBefore);
            EXPECT_GE(player()->bestunlimitedbonusscore, player()->unlimitedbonusscore);
            if (level == levels) break;
            ASSERT_TRUE(game->game().runUntil([&] { return dialogUp(L"nextBonusGameLevelDlg"); }, 200,
                                              "the next level's question"));
            game->press(L"nextBonusGameYesBtn");
        }
        ASSERT_TRUE(
            game->game().runUntil([&] { return dialogUp(L"finishBonusGameDlg"); }, 200, "the bonus game's finish"));
        EXPECT_TRUE(player()->isunlimitedbonusrestarted);
        EXPECT_FALSE(player()->isunlimitedbonusfinish);
        game->press(L"finishBonusGameMainMenuBtn");
        ASSERT_TRUE(game->game().runUntil([&] { return onMainMenu(); }, 300, "the main menu after the finish"));
        EXPECT_EQ(matchThree()->getBoard(), nullptr);
    }
    // The finish is on file: the next game asks before it starts again.
    void expectRestartQuestionNextTime() {
        const std::string saved = testing_support::readFile(game->dataFile("save0.mse"));
        EXPECT_NE(saved.find(" isunlimitedbonusrestarted=\"true\""), std::string::npos) << saved;
        game.reset();
        PlayerGame again(home.path(), kWatchdog);
        ASSERT_TRUE(again.toMainMenu());
        ASSERT_NE(again.app().getCurrentProfile(), nullptr);
        again.press(L"mmbonus");
        EXPECT_TRUE(again.isOpen(L"restartUnlimitedBonusGameDlg"));
        EXPECT_EQ(again.app().getPage(), 1);
    }

    testing_support::TempDir home;
    std::unique_ptr<PlayerGame> game;
    std::unique_ptr<MatchThreeBot> bot;
};

TEST_F(BonusChain, AfterTheFirstGameEveryBonusLevelIsPlayedToTheFinish) {
    start("second_game");
    ASSERT_EQ(player()->bonusgamelevel, 1);
    game->press(L"mmbonus");
    ASSERT_TRUE(player()->playingUnlimited);
    EXPECT_EQ(player()->unlimitedmode, 1);
    playToTheFinish();
    EXPECT_EQ(player()->bonusgamelevel, matchThree()->getBonusLevelCount() + 1);
    expectRestartQuestionNextTime();
}

TEST_F(BonusChain, ASavedGameAtTheLastLevelFinishesTheChain) {
    start("bonus_last_level");
    ASSERT_EQ(player()->bonusgamelevel, 2);
    const int saved = player()->unlimitedbonusscore;
    EXPECT_GT(saved, 0);
    game->press(L"mmbonus");
    waitForLevel();
    // The saved score goes on; the content's second level is the larger board.
    EXPECT_EQ(app().getScore()->getScore(), saved);
    EXPECT_EQ(matchThree()->getBoard()->getRows(), 6);
    playToTheFinish();
    expectRestartQuestionNextTime();
}

}  // namespace
}  // namespace lum::endtoend_test
