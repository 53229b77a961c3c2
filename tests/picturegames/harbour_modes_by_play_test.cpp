// The harbour's place and spot modes reached the way a player reaches them,
// on the real game and the sample archive from a prepared player late in
// level 1: the main menu's adventure, the map, the in-game menu's mode
// button, the harbour's icon; the mode played by drags and clicks to its end,
// then "To the map".
#include <gtest/gtest.h>

#include <memory>

#include "application/kaNodeKinds.h"
#include "picture_bot.h"
#include "player_game.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaMap.h"
#include "widgets/kaSceneButton.h"

namespace lum::picturegames_test {
namespace {

using players_test::PlayerGame;

constexpr int kMapPage = 2;
constexpr int kSpotPage = 4;
constexpr int kPlacePage = 7;

class HarbourModesByPlay : public testing::Test {
protected:
    void SetUp() override {
        players_test::preparePlayer(home.path(), "level1_late");
        player = std::make_unique<PlayerGame>(home.path());
    }
    testing_support::GameHarness& game() { return player->game(); }
    kaApplication& app() { return player->app(); }

    // Main menu, adventure, the map; there the in-game menu's mode button,
    // then the harbour's icon, until the mode's page takes input.
    void toHarbourIn(const wchar_t* modeButton, int page) {
        ASSERT_TRUE(player->toMainMenu());
        player->press(L"mmadventure");
        ASSERT_TRUE(game().runUntil([&] { return app().getPage() == kMapPage && !app().hasEffect(); }, 300, "the map"));
        player->press(L"pdamenu");
        ASSERT_TRUE(player->isOpen(L"menuDialog")) << game().describe();
        player->press(modeButton);
        ASSERT_FALSE(player->isOpen(L"menuDialog")) << game().describe();
        auto* harbour = dynamic_cast<kaSceneButton*>(findNode(L"scene_harbour", kKindSceneButton, app().getMap()));
        ASSERT_NE(harbour, nullptr);
        ASSERT_TRUE(game().runUntil([&] { return harbour->hasFlags(kNodeEvents); }, 200, "the harbour's icon"));
        player->press(L"scene_harbour");
        ASSERT_TRUE(game().runUntil([&] { return app().getPage() == page && !app().isInputBlocked(); }, 400,
                                    "the harbour's mode page"));
    }
    // The first visit's how-to-play dialog, closed by its OK button.
    void closeHowToPlay(const wchar_t* dialog, const wchar_t* ok) {
        ASSERT_TRUE(game().runUntil([&] { return player->isOpen(dialog) && !app().hasEffect(); }, 300,
                                    "the how-to-play dialog"));
        player->press(ok);
        ASSERT_FALSE(player->isOpen(dialog)) << game().describe();
    }
    void toTheMap(const wchar_t* button) {
        ASSERT_TRUE(game().click(button));
        EXPECT_TRUE(
            game().runUntil([&] { return app().getPage() == kMapPage && !app().hasEffect(); }, 300, "the map again"));
    }

    testing_support::TempDir home;
    std::unique_ptr<PlayerGame> player;
};

TEST_F(HarbourModesByPlay, PlaceTheObjectsIsPlayedToItsEndThenToTheMap) {
    toHarbourIn(L"menuPlaceModeBtn", kPlacePage);
    if (HasFatalFailure()) return;
    kaPlaceGame* place = app().getPlaceGame();
    ASSERT_NE(place, nullptr);
    closeHowToPlay(L"howToPlayPlaceGameDlg", L"howToPlayPogGameOkBtn");
    if (HasFatalFailure()) return;
    ASSERT_EQ(place->getCount(), 10);
    for (int i = 0; i < 10; ++i) {
        placeNext(game(), place);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(game().runUntil([&] { return place->getState() == kaPlaceGame::kIdle; }, 300, "the place game's end"));
    EXPECT_EQ(app().getPage(), kPlacePage);
    toTheMap(L"placetomap");
}

TEST_F(HarbourModesByPlay, SpotTheDifferenceIsPlayedToItsEndThenToTheMap) {
    toHarbourIn(L"menuSpotDifferenceModeBtn", kSpotPage);
    if (HasFatalFailure()) return;
    kaSpotDiffGame* spot = app().getSpotDiffGame();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->getSceneName(), L"harbour");
    closeHowToPlay(L"howToPlaySTDGameDlg", L"howToPlaySTDGameOkBtn");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game().runUntil([&] { return spot->isEnabled() && !app().isInputBlocked(); }, 300, "the game on"));
    ASSERT_EQ(spot->getCount(), 10);
    spotAll(game(), spot);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game().runUntil([&] { return !spot->isEnabled(); }, 600, "the spot game's end"));
    EXPECT_EQ(spot->countRemaining(), 0);
    EXPECT_EQ(app().getPage(), kSpotPage);
    toTheMap(L"spotdifftomap");
}

}  // namespace
}  // namespace lum::picturegames_test
