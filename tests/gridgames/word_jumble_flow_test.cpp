// The word jumble through the application: its loader puts the workshop level
// in the page in its placeholder's place and its unloader puts the
// placeholder back (surfaces and nodes come back to what they were), and a
// prepared player's level goes on with the jumble, played by clicks to the
// win, which opens the level's clue.
#include <gtest/gtest.h>

#include <chrono>

#include "application/kaApplication.h"
#include "application/kaPlayerProfile.h"
#include "minigames/wordjumble/kaWordJumbleGame.h"
#include "minigames/wordjumble/kaWordJumbleGameTile.h"
#include "minigames/wordjumble/kaWordJumbleGameTiles.h"
#include "node_count.h"
#include "player_game.h"
#include "surface_counter.h"
#include "test_support.h"
#include "widgets/kaClock.h"
#include "widgets/kaPda.h"
#include "word_jumble_bot.h"

namespace lum::gridgames_test {
namespace {

using testing_support::countNodes;
using testing_support::GameHarness;
using Tile = kaWordJumbleGameTile;

constexpr int kPage = 11;
constexpr const wchar_t* kLevelFile = L"wj_workshop.wjg";

class WordJumbleFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        if (!app().areResourcesLoaded()) app().loadResources();
        app().releaseSplashScreens();
        jumble = app().getWordJumbleGame();
        ASSERT_NE(jumble, nullptr);
    }
    kaApplication& app() { return game.app(); }
    xuiNode* placeholder() { return findNode(L"wj_placeholder", kKindWordJumbleTiles, app().getPageNode(kPage)); }

    GameHarness game;
    kaWordJumbleGame* jumble = nullptr;
};

TEST_F(WordJumbleFlow, TheLevelTakesThePlaceholdersPlaceAndUnloadingPutsItBack) {
    ASSERT_NE(placeholder(), nullptr);
    ASSERT_TRUE(app().loadWordJumbleLevel(kLevelFile));
    EXPECT_EQ(placeholder(), nullptr);
    kaWordJumbleGameTiles* root = jumble->getLevelRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root, app().getWordJumbleContent().content());
    EXPECT_EQ(root->getParent(), jumble);
    jumble->start(L"workshop");
    EXPECT_EQ(jumble->getState(), kaWordJumbleGame::kWaitingForFirst);
    EXPECT_FALSE(jumble->getTiles().empty());
    // The phrases came from the "wordjumble" section, not as their ids.
    EXPECT_EQ(jumble->getPhrase().find(L"wj_"), std::wstring::npos) << platform::toUtf8(jumble->getPhrase());

    // Other pages' switches unload it, the map's and its own keep it.
    app().unloadOtherContent(1);
    app().unloadOtherContent(kPage - 1);
    EXPECT_NE(jumble->getLevelRoot(), nullptr);
    app().unloadOtherContent(0);
    EXPECT_EQ(jumble->getLevelRoot(), nullptr);
    EXPECT_TRUE(jumble->getTiles().empty());
    EXPECT_NE(placeholder(), nullptr);
    EXPECT_FALSE(app().getWordJumbleContent().isLoaded());

    // A level that isn't there gives no content and leaves the placeholder.
    EXPECT_FALSE(app().loadWordJumbleLevel(L"wj_nowhere.wjg"));
    EXPECT_FALSE(app().loadWordJumbleLevel(L""));
    EXPECT_EQ(jumble->getLevelRoot(), nullptr);
    EXPECT_NE(placeholder(), nullptr);
}

TEST_F(WordJumbleFlow, LoadingAgainAndAgainKeepsSurfacesAndNodes) {
    testing_support::SurfaceCounter surfaces;
    const int nodes = countNodes(app().getMainDocument());
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(app().loadWordJumbleLevel(kLevelFile));
        jumble->start(L"workshop");
        ASSERT_TRUE(app().loadWordJumbleLevel(kLevelFile));  // the second load replaces the first
        jumble->start(L"workshop");
        game.step(3);
        app().unloadWordJumbleLevel();
        ASSERT_EQ(surfaces.live(), 0) << "round " << i;
        ASSERT_EQ(countNodes(app().getMainDocument()), nodes) << "round " << i;
    }
}

TEST(WordJumblePrepared, APreparedLevelGoesOnWithTheJumbleAndItsWinShowsTheClue) {
    testing_support::Watchdog watchdog(std::chrono::seconds(120), "word jumble through the application");
    testing_support::TempDir home;
    players_test::preparePlayer(home.path(), "level5_tilegame");
    players_test::PlayerGame player(home.path());
    ASSERT_TRUE(player.toMainMenu());
    kaApplication& app = player.app();
    GameHarness& game = player.game();
    player.press(L"mmadventure");
    ASSERT_TRUE(game.runUntil([&] { return app.getPage() == 5 && !app.hasEffect(); }, 400, "the level's own game"));
    // The catalogue plays no jumble: this level's mini-game is the workshop's jumble instead.
    ASSERT_TRUE(app.startMiniGame(kLevelFile, L"workshop"));
    ASSERT_TRUE(game.runUntil([&] { return app.getPage() == kPage && !app.hasEffect(); }, 400, "the jumble's page"));
    kaWordJumbleGame* jumble = app.getWordJumbleGame();
    ASSERT_NE(jumble, nullptr);
    ASSERT_EQ(jumble->getState(), kaWordJumbleGame::kWaitingForFirst) << game.describe();
    EXPECT_EQ(app.getMusicTheme(), 3);
    ASSERT_NE(app.getPda(), nullptr);
    ASSERT_NE(app.getPda()->getClock(), nullptr);
    EXPECT_FALSE(app.getPda()->getClock()->hasFlags(kNodeUpdate));  // held: the first-time flag stays

    testing_support::WordJumbleBot(game, *jumble).solve();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game.runUntil([&] { return player.isOpen(L"clueFoundDlg"); }, 200, "the clue after the win"))
        << game.describe();
    for (Tile* tile : jumble->getTiles()) EXPECT_TRUE(tile->isLocked());
    EXPECT_EQ(jumble->getState(), kaWordJumbleGame::kIdle);
    EXPECT_TRUE(app.getCurrentProfile()->isfinalpuzzle);  // no level after the fifth
    EXPECT_FALSE(app.getCurrentProfile()->isminigame);
}

}  // namespace
}  // namespace lum::gridgames_test
