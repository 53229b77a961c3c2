// The jigsaw on the campaign's road: a prepared profile whose level-4 scenes
// are done starts the level's jigsaw from the main menu; the bot plays it to
// its end, and the level's clue follows.
#include <gtest/gtest.h>

#include <string>

#include "Text.h"
#include "application/kaPlayerProfile.h"
#include "controls/xuiImage.h"
#include "game_harness.h"
#include "jigsaw_bot.h"
#include "minigames/jigsaw/kaJigSawGame.h"
#include "player_game.h"
#include "test_support.h"

namespace lum::jigsaw_test {
namespace {

using players_test::PlayerGame;
using testing_support::GameHarness;

TEST(JigSawCampaign, FromAPreparedProfileTheLevelsJigsawIsPlayedToItsClue) {
    testing_support::TempDir home;
    {
        // The prepared profile in the data folder the game will read.
        GameHarness probe(GameHarness::sampleArchive(), home.path());
        const std::string data = platform::toUtf8(probe.app().userFolder());
        const std::string profile = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/profiles/level4_jigsaw/";
        for (const char* file : {"players.mse", "save0.mse"})
            testing_support::writeFile(data + "/" + file, testing_support::readFile(profile + file));
    }
    PlayerGame game(home.path());
    ASSERT_TRUE(game.toMainMenu());
    kaApplication& app = game.app();
    ASSERT_NE(app.getCurrentProfile(), nullptr);
    ASSERT_EQ(app.getCurrentProfile()->level, 4);
    game.press(L"mmadventure");
    ASSERT_TRUE(game.game().runUntil([&] { return app.getPage() == 9 && !app.hasEffect(); }, 300, "the jigsaw page"));
    kaJigSawGame* jigsaw = app.getJigSawGame();
    ASSERT_NE(jigsaw, nullptr);
    ASSERT_EQ(jigsaw->getState(), kaJigSawGame::kPlaying);
    ASSERT_NE(jigsaw->getPicture(), nullptr);
    EXPECT_EQ(jigsaw->getPicture()->getName(), L"jigsaw_lighthouse");

    ASSERT_TRUE(testing_support::JigSawBot(game.game(), *jigsaw).placeAll()) << jigsaw->describe();
    ASSERT_TRUE(game.game().runUntil([&] { return game.isOpen(L"clueFoundDlg") && !app.hasEffect(); }, 200,
                                     "the clue after the jigsaw: " + jigsaw->describe()));
    EXPECT_FALSE(app.getCurrentProfile()->isminigame);
}

}  // namespace
}  // namespace lum::jigsaw_test
