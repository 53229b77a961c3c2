// A prepared player at the last level of the first campaign, its scenes done:
// the adventure goes on with the attic's tile swap, a bot plays it by clicks
// to its win, and the win opens the level's clue on the way to the finale.
#include <gtest/gtest.h>

#include "application/kaApplication.h"
#include "application/kaPlayerProfile.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/tileswap/kaTileGameObject.h"
#include "player_game.h"
#include "test_support.h"
#include "tile_swap_bot.h"

namespace lum::gridgames_test {
namespace {

using players_test::PlayerGame;
using players_test::preparePlayer;

TEST(TilePrepared, TheLastLevelGoesOnWithTheAtticsTileSwapAndItsWinShowsTheClue) {
    testing_support::TempDir home;
    preparePlayer(home.path(), "level5_tilegame");
    PlayerGame player(home.path());
    ASSERT_TRUE(player.toMainMenu());
    kaApplication& app = player.app();
    testing_support::GameHarness& game = player.game();
    player.press(L"mmadventure");
    ASSERT_TRUE(game.runUntil([&] { return app.getPage() == 5 && !app.hasEffect(); }, 400, "the tile swap page"));
    kaTileGame* tiles = app.getTileGame();
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->getState(), kaTileGame::kChooseFirst) << game.describe();
    ASSERT_EQ(tiles->getTiles().size(), 9u);
    EXPECT_EQ(app.getMiniGameScene(), L"attic");

    testing_support::TileSwapBot(game).solve();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(tiles->getState(), kaTileGame::kFinished);
    ASSERT_TRUE(game.runUntil([&] { return player.isOpen(L"clueFoundDlg"); }, 200, "the clue after the win"));
    EXPECT_EQ(tiles->getState(), kaTileGame::kIdle);
    EXPECT_TRUE(app.getCurrentProfile()->isfinalpuzzle);  // no level after the fifth
    EXPECT_FALSE(app.getCurrentProfile()->isminigame);
}

}  // namespace
}  // namespace lum::gridgames_test
