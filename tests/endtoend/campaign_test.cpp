// The campaign on the real game and the sample archive, played the way a
// player plays it: a new player from the main menu through every level of
// the first set (each scene found by clicks at the places its file gives,
// each mini-game won by its bot, the clue and the summary), the final
// silhouette puzzle and the final puzzle to the mission end; what the data
// folder holds afterwards; and a restart on it. The second set is played
// from its prepared second-game profile.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Text.h"
#include "application/kaLevel.h"
#include "application/kaPlayerProfile.h"
#include "campaign_player.h"
#include "controls/xuiLabel.h"
#include "finale_bot.h"
#include "player_game.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaHScoreRow.h"
#include "widgets/kaHScoreTable.h"

namespace lum::endtoend_test {
namespace {

using players_test::PlayerGame;
using testing_support::CampaignPlayer;
using testing_support::readFile;

constexpr int kLevels = 5;
// A whole set runs for a minute or more in the sanitizer build.
constexpr std::chrono::seconds kWatchdog{600};
// Every lock of the first set: two in each scene, three in the attic.
constexpr int kLocks = 19;
// The prepared player who has played the first set once.
constexpr const char* kSecondGame = "second_game";

std::string fixture(const std::string& name) {
    return readFile(std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/saves/" + name);
}

// The value of name="..." in the first element that has it; "" for none.
std::string field(const std::string& text, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = text.find(key);
    if (at == std::string::npos) return std::string();
    const size_t from = at + key.size();
    return text.substr(from, text.find('"', from) - from);
}

struct Level {
    std::vector<std::wstring> scenes;
    std::wstring miniGame;
    std::wstring clue;
};

// The two catalogues, levels1.xui and levels2.xui.
const std::vector<Level> kFirstSet = {
    {{L"harbour"}, L"mt_harbour.mtg", L"clue01"},
    {{L"bakery", L"market"}, L"m1_market.mog", L"clue02"},
    {{L"library"}, L"m2_library.m2g", L"clue03"},
    {{L"greenhouse", L"lighthouse"}, L"js_lighthouse.jsw", L"clue04"},
    {{L"clocktower", L"workshop", L"attic"}, L"tg_attic.tgl", L"clue05"},
};
const std::vector<Level> kSecondSet = {
    {{L"market", L"harbour"}, L"tr_harbour.trg", L"clue06"},
    {{L"attic"}, L"ws_attic.wsg", L"clue07"},
    {{L"lighthouse", L"bakery"}, L"m2_bakery.m2g", L"clue08"},
    {{L"workshop"}, L"wj_workshop.wjg", L"clue09"},
    {{L"library", L"greenhouse", L"clocktower"}, L"sl_clocktower.ssl", L"clue10"},
};

// The golden high-score file with the archive's rows and the player's row
// at its place by score.
std::string expectedHighScores(int total, const std::string& time, int locks) {
    const std::string golden = fixture("highscore.mse");
    const size_t first = golden.find("\t<ka:hscorerow");
    const size_t end = golden.find("</xui>");
    const std::string player = "\t<ka:hscorerow x=\"0\" y=\"0\" w=\"800\" h=\"50\" name=\"Ann\" score=\"" +
                               std::to_string(total) + "\" time=\"" + time + "\" locks=\"" + std::to_string(locks) +
                               "\" string=\"@ID_HSCORE_DATA\" gender=\"generic\" />\n";
    std::string rows;
    bool placed = false;
    for (size_t line = first; line < end;) {
        const size_t next = golden.find('\n', line) + 1;
        const std::string text = golden.substr(line, next - line);
        line = next;
        if (text.find("name=\"Ann\"") != std::string::npos) continue;  // the golden file's own player
        if (!placed && std::stoi(field(text, "score")) < total) {
            rows += player;
            placed = true;
        }
        rows += text;
    }
    if (!placed) rows += player;
    return golden.substr(0, first) + rows + golden.substr(end);
}

class Campaign : public ::testing::Test {
protected:
    // The main menu's adventure for a new player, up to the map of level 1.
    void startAsNewPlayer(PlayerGame& player, const std::wstring& name) {
        kaApplication& app = player.app();
        player.press(L"mmadventure");
        ASSERT_TRUE(player.isOpen(L"newPlayerDlg"));
        player.type(name);
        player.press(L"newPlayerOkBtn");
        ASSERT_NE(app.getCurrentProfile(), nullptr);
        ASSERT_TRUE(player.game().runUntil(
            [&] { return app.getPage() == 2 && player.isOpen(L"startMissionDlg") && !app.hasEffect(); }, 300,
            "the start of the mission"));
        player.press(L"startmissiondlg");
    }
    // Every level of the set, from the map of level 1 to the finale's first page.
    // Each level as the catalogue has it: its scenes, its mini-game and its clue.
    void playTheLevels(PlayerGame& player, CampaignPlayer& campaign, const std::vector<Level>& levels) {
        kaPlayerProfile* profile = player.app().getCurrentProfile();
        const int cluesBefore = profile->clues;
        for (int level = 1; level <= kLevels; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            ASSERT_EQ(profile->level, level);
            const kaLevel* current = player.app().getCurrentLevel();
            ASSERT_NE(current, nullptr);
            const Level& expected = levels[static_cast<size_t>(level - 1)];
            EXPECT_EQ(current->getScenes(), expected.scenes);
            EXPECT_EQ(current->minigame, expected.miniGame);
            campaign.playLevel();
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(campaign.lastClue(), expected.clue);
            EXPECT_EQ(profile->clues, cluesBefore + level);
        }
        EXPECT_TRUE(profile->isfinalpuzzle);
    }
    // The finale to the mission end's dialog, and its button back to the main menu.
    void playTheFinale(PlayerGame& player, CampaignPlayer& campaign) {
        testing_support::FinaleBot finale(player.game());
        finale.playFromTheSilhouettes();
        ASSERT_FALSE(HasFatalFailure());
        finale.clickWhenOpen(L"endMissionDlg", L"endmissiondlg");
        ASSERT_TRUE(campaign.until([&] { return player.app().getPage() == 1 && !player.app().hasEffect(); }, 600,
                                   "the main menu after the mission end"));
    }

    // The data folder: the player, the save of the next game, the high
    // score, the options as they were.
    void expectTheDataFolderAfterTheFirstSet(const std::string& data, int total) {
        // The list file as a whole: its head as the golden file has it, then the one player.
        const std::string golden = fixture("players.mse");
        EXPECT_EQ(
            readFile(data + "players.mse"),
            golden.substr(0, golden.find("<ka:playeronlist")) +
                "<ka:playeronlist file=\"save0.mse\" name=\"Ann\" gender=\"generic\" default=\"true\"/>\n</xui>\n");
        const std::string save = readFile(data + "save0.mse");
        for (const auto& [name, value] : {std::pair{"username", "Ann"},
                                          {"levels", "2"},
                                          {"level", "1"},
                                          {"gamesplayed", "1"},
                                          {"clues", "5"},
                                          {"isgamerestarted", "true"},
                                          {"isfinalpuzzle", "false"},
                                          {"finalpuzzle", "stage1"}})
            EXPECT_EQ(field(save, name), value) << name << " in\n" << save;
        EXPECT_EQ(field(save, "besttotalscore"), std::to_string(total)) << save;
        // The high scores: the archive's rows and the player's, by score; the
        // player's time is the clock's and is taken as the file has it.
        const std::string scores = readFile(data + "highscore.mse");
        const std::string row = "name=\"Ann\" score=\"" + std::to_string(total) + "\"";
        const size_t at = scores.find(row);
        ASSERT_NE(at, std::string::npos) << row << " not in\n" << scores;
        EXPECT_EQ(scores, expectedHighScores(total, field(scores.substr(at), "time"), kLocks));
        EXPECT_EQ(readFile(data + "options.mso"), fixture("options.mso"));
    }
    // Started again: the main menu greets the player, and the high scores list them.
    void expectARestartToShowThePlayerAndTheHighScore(int total) {
        PlayerGame again(home.path(), kWatchdog);
        ASSERT_TRUE(again.toMainMenu());
        kaApplication& app = again.app();
        ASSERT_NE(app.getCurrentProfile(), nullptr);
        EXPECT_EQ(app.getCurrentProfile()->username, L"Ann");
        EXPECT_EQ(app.getCurrentProfile()->levels, 2);
        auto* name = dynamic_cast<xuiLabel*>(findNode(L"mmplayername", kNodeLabel, &app.getRootDocument()));
        ASSERT_NE(name, nullptr);
        EXPECT_NE(name->getCaption().find(L"Ann"), std::wstring::npos) << platform::toUtf8(name->getCaption());
        CampaignPlayer(again).until([&] { return !app.hasEffect(); }, 200, "the main menu at rest");
        again.press(L"mmhighscores");
        ASSERT_TRUE(again.isOpen(L"highScoreDlg"));
        kaHScoreTable* table = app.getHighScoreTable();
        ASSERT_NE(table, nullptr);
        bool listed = false;
        for (int i = 0; i < table->getChildCount(); ++i) {
            kaHScoreRow* row = table->getRow(i);
            listed = listed || (row != nullptr && row->getName() == L"Ann" && row->getScore() == total);
        }
        EXPECT_TRUE(listed);
        again.press(L"highScoreCloseBtn");
        EXPECT_FALSE(again.isOpen(L"highScoreDlg"));
    }

    testing_support::TempDir home;
};

TEST_F(Campaign, ANewPlayerPlaysTheFirstSetFromTheMainMenuToTheMissionEndAndARestartShowsTheResult) {
    int total = 0;
    std::string data;
    {
        PlayerGame player(home.path(), kWatchdog);
        ASSERT_TRUE(player.toMainMenu());
        CampaignPlayer campaign(player);
        startAsNewPlayer(player, L"Ann");
        ASSERT_FALSE(HasFatalFailure());
        playTheLevels(player, campaign, kFirstSet);
        ASSERT_FALSE(HasFatalFailure());
        kaPlayerProfile* profile = player.app().getCurrentProfile();
        playTheFinale(player, campaign);
        ASSERT_FALSE(HasFatalFailure());
        // The next game is the second set from its first level.
        EXPECT_EQ(profile->levels, 2);
        EXPECT_EQ(profile->level, 1);
        EXPECT_EQ(profile->gamesplayed, 1);
        total = profile->besttotalscore;
        EXPECT_GT(total, 0);
        data = player.dataFile("");
    }

    expectTheDataFolderAfterTheFirstSet(data, total);
    ASSERT_FALSE(HasFatalFailure());
    expectARestartToShowThePlayerAndTheHighScore(total);
}

// The second set, from a prepared player after the first: the main menu's
// adventure on the winter catalogue, every level and the finale to the
// mission end.
TEST_F(Campaign, TheSecondSetFromItsPreparedProfileIsPlayedToTheMissionEnd) {
    players_test::preparePlayer(home.path(), kSecondGame);
    PlayerGame player(home.path(), kWatchdog);
    ASSERT_TRUE(player.toMainMenu());
    kaApplication& app = player.app();
    kaPlayerProfile* profile = app.getCurrentProfile();
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->levels, 2);
    CampaignPlayer campaign(player);
    ASSERT_TRUE(campaign.until([&] { return campaign.ready(); }, 300, "the main menu at rest"));
    // A finished campaign asks before the next one starts.
    player.press(L"mmadventure");
    campaign.closeWhenOpen(L"restartGameDlg", L"restartGameYesBtn");
    ASSERT_FALSE(HasFatalFailure());
    playTheLevels(player, campaign, kSecondSet);
    ASSERT_FALSE(HasFatalFailure());
    playTheFinale(player, campaign);
    ASSERT_FALSE(HasFatalFailure());
    // The next game is the first set again; the save and the high scores say so.
    EXPECT_EQ(profile->gamesplayed, 2);
    EXPECT_EQ(profile->levels, 1);
    EXPECT_EQ(profile->level, 1);
    EXPECT_EQ(profile->clues, kLevels);  // counted afresh from the restart
    const int total = profile->besttotalscore;
    const std::string save = readFile(player.dataFile("save0.mse"));
    for (const auto& [name, value] : {std::pair{"levels", "1"}, {"level", "1"}, {"gamesplayed", "2"}, {"clues", "5"}})
        EXPECT_EQ(field(save, name), value) << name << " in\n" << save;
    EXPECT_EQ(field(save, "besttotalscore"), std::to_string(total)) << save;
    const std::string scores = readFile(player.dataFile("highscore.mse"));
    EXPECT_NE(scores.find("name=\"Ann\" score=\"" + std::to_string(total) + "\""), std::string::npos) << scores;
}

}  // namespace
}  // namespace lum::endtoend_test
