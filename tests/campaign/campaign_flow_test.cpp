// The campaign's road on the real game and the sample archive, clicked the way
// a player clicks it: from the main menu's adventure button through a new
// player to the start of the mission, the first-time help, the map of level 1
// and a scene; then the game started again on the same data folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "player_game.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaMap.h"
#include "widgets/kaSceneButton.h"

namespace lum::campaign_test {
namespace {

using players_test::PlayerGame;

class CampaignFlow : public testing::Test {
protected:
    testing_support::TempDir dataHome;
};

// The sky of the harbour's icon (the palette's light teal), and a pixel within a small distance of a colour.
constexpr uint32_t kHarbourSky = 0x6FA8B0;
bool near(uint32_t rgb, uint32_t expected) {
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>(rgb >> shift & 0xFF);
        const int b = static_cast<int>(expected >> shift & 0xFF);
        if (a - b > 12 || b - a > 12) return false;
    }
    return true;
}

kaSceneButton* sceneButton(kaApplication& app, const wchar_t* id) {
    return dynamic_cast<kaSceneButton*>(findNode(id, kKindSceneButton, app.getMap()));
}

TEST_F(CampaignFlow, ANewPlayersAdventureLeadsThroughTheMissionToTheMapAndIntoAScene) {
    {
        PlayerGame game(dataHome.path());
        ASSERT_TRUE(game.toMainMenu());
        kaApplication& app = game.app();
        ASSERT_EQ(app.getCurrentProfile(), nullptr);

        // No player yet: the adventure asks for one.
        game.press(L"mmadventure");
        ASSERT_TRUE(game.isOpen(L"newPlayerDlg"));
        game.type(L"Ann");
        game.press(L"newPlayerOkBtn");
        ASSERT_NE(app.getCurrentProfile(), nullptr);
        EXPECT_EQ(app.getCurrentProfile()->username, L"Ann");
        ASSERT_NE(app.getCurrentLevel(), nullptr);
        EXPECT_EQ(app.getCurrentLevel()->getScenes(), (std::vector<std::wstring>{L"harbour"}));

        // The map fades in and the letter of the mission opens over it.
        ASSERT_TRUE(game.game().runUntil([&] { return app.getPage() == 2 && game.isOpen(L"startMissionDlg"); }, 200,
                                         "the start of the mission on the map"));
        game.settle();
        kaSceneButton* harbour = sceneButton(app, L"scene_harbour");
        ASSERT_NE(harbour, nullptr);
        EXPECT_FALSE(harbour->hasFlags(kNodeEvents));

        // A click on the letter: the first-time help of the map.
        game.press(L"startmissiondlg");
        ASSERT_TRUE(game.game().runUntil([&] { return game.isOpen(L"howToPlayGameDlg"); }, 100, "the map's help"));
        game.settle();
        EXPECT_FALSE(app.getCurrentProfile()->isfirsttimemap);
        game.press(L"howToPlayMapOkBtn");
        EXPECT_FALSE(game.isOpen(L"howToPlayGameDlg"));

        // Level 1's one scene is revealed, and clickable only once fully shown.
        EXPECT_EQ(app.getMap()->getPageButtons(), (std::vector<kaSceneButton*>{harbour}));
        EXPECT_TRUE(harbour->hasFlags(kNodeRender));
        EXPECT_LT(harbour->getAlpha(), 1.0f);
        EXPECT_FALSE(harbour->hasFlags(kNodeEvents));
        ASSERT_TRUE(game.game().runUntil([&] { return harbour->hasFlags(kNodeEvents); }, 100, "the icon takes clicks"));
        EXPECT_GE(harbour->getAlpha(), 1.0f);
        EXPECT_EQ(harbour->getCount(), 10);
        EXPECT_EQ(findNode(L"mapbgend01", kNodeImage, app.getMap())->getFlags(), kNodeAllFlags);
        // On the screen: the harbour's sky inside its icon, alone in the middle of the map.
        game.game().step(2);
        EXPECT_TRUE(near(game.game().pixel(400, 215), kHarbourSky)) << std::hex << game.game().pixel(400, 215);
        EXPECT_FALSE(near(game.game().pixel(200, 215), kHarbourSky)) << std::hex << game.game().pixel(200, 215);

        // Its click reaches the scene's page.
        game.press(L"scene_harbour");
        EXPECT_EQ(app.getSceneName(), L"harbour");
        ASSERT_TRUE(game.game().runUntil([&] { return app.getPage() == 3; }, 200, "the scene's page"));
    }
    // Started again on the same data: the map without the letter or the help.
    PlayerGame again(dataHome.path());
    ASSERT_TRUE(again.toMainMenu());
    kaApplication& app = again.app();
    ASSERT_NE(app.getCurrentProfile(), nullptr);
    EXPECT_EQ(app.getCurrentProfile()->username, L"Ann");
    EXPECT_FALSE(app.getCurrentProfile()->isfirsttimemap);
    again.press(L"mmadventure");
    ASSERT_TRUE(again.game().runUntil([&] { return app.getPage() == 2 && !app.hasEffect(); }, 200, "the map again"));
    EXPECT_FALSE(again.isOpen(L"startMissionDlg"));
    EXPECT_FALSE(again.isOpen(L"howToPlayGameDlg"));
    kaSceneButton* harbour = sceneButton(app, L"scene_harbour");
    ASSERT_NE(harbour, nullptr);
    ASSERT_TRUE(again.game().runUntil([&] { return harbour->hasFlags(kNodeEvents); }, 100, "the icon takes clicks"));
}

}  // namespace
}  // namespace lum::campaign_test
