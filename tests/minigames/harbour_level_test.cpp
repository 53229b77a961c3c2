// The first level of the campaign played to its end on the real game and the
// sample archive, clicked the way a player clicks it: a new player, the map,
// the harbour's objects found, the scene's end, the match-three game won by a
// bot, the clue, the level summary with its time bonus and the map of level 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaScore.h"
#include "application/kaWinContainer.h"
#include "base/Numbers.h"
#include "controls/xuiLabel.h"
#include "minigame_fixture.h"
#include "Text.h"
#include "player_game.h"
#include "test_support.h"
#include "scenes/kaCluesFoundContainer.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaClock.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"

namespace lum::minigames_test {
namespace {

using players_test::PlayerGame;

std::string fileText(const std::string& path) { return testing_support::readFile(path); }

std::vector<kaEyeSpyImage*> harbourPieces(kaApplication& app) {
    std::vector<kaEyeSpyImage*> out;
    for (xuiNode* n : xuiNodeSearchTraversal().findAll(app.getEyeSpyArea(), kKindEyeSpyImage)) {
        if (auto* piece = dynamic_cast<kaEyeSpyImage*>(n)) out.push_back(piece);
    }
    return out;
}

class HarbourLevel : public testing::Test {
protected:
    testing_support::TempDir dataHome;
};

TEST_F(HarbourLevel, PlayedToItsEndItLeadsThroughTheClueAndTheSummaryToTheMapOfLevelTwo) {
    PlayerGame player(dataHome.path());
    ASSERT_TRUE(player.toMainMenu());
    kaApplication& app = player.app();
    GameHarness& game = player.game();

    // A new player's adventure: the mission's letter and the map's help.
    player.press(L"mmadventure");
    ASSERT_TRUE(player.isOpen(L"newPlayerDlg"));
    player.type(L"Ann");
    player.press(L"newPlayerOkBtn");
    kaPlayerProfile* profile = app.getCurrentProfile();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(game.runUntil([&] { return app.getPage() == 2 && player.isOpen(L"startMissionDlg"); }, 200,
                              "the start of the mission"));
    player.settle();
    player.press(L"startmissiondlg");
    ASSERT_TRUE(game.runUntil([&] { return player.isOpen(L"howToPlayGameDlg"); }, 100, "the map's help"));
    player.settle();
    player.press(L"howToPlayMapOkBtn");
    auto* harbour = dynamic_cast<xuiControl*>(findNode(L"scene_harbour", kKindSceneButton, app.getMap()));
    ASSERT_NE(harbour, nullptr);
    ASSERT_TRUE(game.runUntil([&] { return harbour->hasFlags(kNodeEvents); }, 100, "the harbour takes clicks"));

    // The scene, its first-time helps out of the way.
    profile->isfirsttimeeyespy = false;
    profile->isfirsttimehintsak = false;
    profile->isfirsttimefoundlock = false;
    profile->isshownmissedpenalty = true;
    profile->lockhint = 6;  // the hidden-locks hint was given long ago
    player.press(L"scene_harbour");
    ASSERT_TRUE(game.runUntil(
        [&] { return app.getPage() == 3 && app.getEyeSpyArea()->getMode() == kaEyeSpyArea::kModePlaying; }, 400,
        "the harbour's lines"));
    for (kaEyeSpyImage* piece : harbourPieces(app)) {
        if (!piece->hasFlags(kNodeRender) || piece->isDone()) continue;
        const Rect r = piece->getRect(true);
        game.click(r.x + r.w / 2, r.y + r.h / 2);
        game.runUntil([piece] { return piece->isDone(); }, 100, "the found animation");
    }
    ASSERT_TRUE(game.runUntil([&] { return player.isOpen(L"iSpyCompleteDlg"); }, 400, "iSpyCompleteDlg"));
    player.settle();
    player.press(L"iSpyCompleteBtn");

    // The level's match-three, with its tutorial, played by clicks.
    ASSERT_TRUE(game.runUntil(
        [&] {
            kaMatchThreeGame* m3 = app.getMatchThreeGame();
            return app.getPage() == 14 && !app.isInputBlocked() && m3->getState() == kaMatchThreeGame::kFirstHelp;
        },
        400, "the match-three page with its first help"));
    game.click(20, 300);
    MatchThreeBot bot(game, app);
    bot.playToWin();
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_TRUE(bot.secondHelpSeen);

    // The clue of level 1.
    ASSERT_TRUE(player.isOpen(L"clueFoundDlg"));
    auto* clues = dynamic_cast<kaCluesFoundContainer*>(app.getDialog(L"clueFoundDlg")->getOverlay());
    ASSERT_NE(clues, nullptr);
    EXPECT_EQ(clues->getCluePicture()->getName(), L"clue01");
    EXPECT_EQ(profile->level, 2);
    auto* ok = dynamic_cast<xuiControl*>(findNode(L"cluefoundokbutton", kKindAllButton, clues));
    ASSERT_TRUE(game.runUntil([&] { return ok->hasFlags(kNodeRender); }, 20, "the clue's OK button"));
    game.step(10);
    const float limit = app.getPda()->getClock()->getLimit();
    const float elapsed = app.getPda()->getClock()->getElapsed();
    player.press(L"cluefoundokbutton");

    // The summary, with the time bonus of the harbour's 1500 s.
    ASSERT_TRUE(player.isOpen(L"levelSummaryDlg"));
    EXPECT_EQ(profile->clues, 1);
    const int bonus = (static_cast<int>(limit) - static_cast<int>(elapsed)) *
                      app.getScore()->getConstant(ScoreConstant::LevelTimeBonus);
    EXPECT_FLOAT_EQ(limit, 1500.0f);
    EXPECT_GT(bonus, 0);
    EXPECT_EQ(profile->leveltimebonus, bonus);
    kaWinContainer* win = app.getWinContainer(0);
    auto* speed = dynamic_cast<xuiLabel*>(findNode(L"speedbonus", kNodeLabel, win));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->getCaption(), formatNumber(bonus));
    ASSERT_TRUE(game.runUntil([&] { return win->getWaveState() == 1; }, 30, "the summary's first wave"));
    ASSERT_TRUE(game.runUntil([&] { return win->getWaveState() == 0; }, 100, "the summary's second wave"));
    // The summary entered the player in the high scores; the profile waits for the OK.
    const std::string save = player.dataFile(platform::toUtf8(profile->filename));
    EXPECT_NE(fileText(player.dataFile("highscore.mse")).find("name=\"Ann\""), std::string::npos);
    EXPECT_NE(fileText(save).find(" level=\"1\""), std::string::npos);
    player.press(L"levelSummaryBtnOk");
    EXPECT_NE(fileText(save).find(" level=\"2\""), std::string::npos);
    EXPECT_NE(fileText(save).find(" clues=\"1\""), std::string::npos);

    // The map of level 2.
    ASSERT_TRUE(game.runUntil([&] { return app.getPage() == 2 && !app.hasEffect(); }, 200, "the map of level 2"));
    ASSERT_NE(app.getCurrentLevel(), nullptr);
    EXPECT_EQ(app.getCurrentLevel()->getScenes(), (std::vector<std::wstring>{L"bakery", L"market"}));
    EXPECT_EQ(app.getPda()->getClock()->getLimit(), 2400.0f);
}

}  // namespace
}  // namespace lum::minigames_test
