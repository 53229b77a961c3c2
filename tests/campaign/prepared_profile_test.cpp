// The prepared profiles of level 1 on the real game: a player late in the
// level resumes on its map with the clock where it stood, and one whose
// scenes are done goes on with the level's mini-game. And the main
// document's map: every layout's slots inside the map, none over another.
#include <gtest/gtest.h>

#include <string>

#include "Text.h"
#include "application/kaLevel.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "controls/xuiButton.h"
#include "game_harness.h"
#include "player_game.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaClock.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"

namespace lum::campaign_test {
namespace {

using players_test::PlayerGame;
using testing_support::GameHarness;

const std::string kProfiles = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/profiles/";

// The data folder of a game on home, holding the prepared profile's files.
void prepare(const std::string& home, const std::string& profile) {
    std::string data;
    {
        GameHarness probe(GameHarness::sampleArchive(), home);
        data = platform::toUtf8(probe.app().userFolder());
    }
    for (const char* file : {"players.mse", "save0.mse"})
        testing_support::writeFile(data + "/" + file, testing_support::readFile(kProfiles + profile + "/" + file));
}

class PreparedProfile : public testing::Test {
protected:
    testing_support::TempDir home;
};

TEST_F(PreparedProfile, LateInLevelOneTheAdventureResumesOnItsMap) {
    prepare(home.path(), "level1_late");
    PlayerGame game(home.path());
    ASSERT_TRUE(game.toMainMenu());
    kaApplication& app = game.app();
    ASSERT_NE(app.getCurrentProfile(), nullptr);
    game.press(L"mmadventure");
    ASSERT_TRUE(game.game().runUntil([&] { return app.getPage() == 2 && !app.hasEffect(); }, 200, "the map"));
    EXPECT_FALSE(game.isOpen(L"startMissionDlg"));
    ASSERT_NE(app.getCurrentLevel(), nullptr);
    kaClock* clock = app.getPda()->getClock();
    EXPECT_EQ(clock->getLimit(), 1500.0f);
    EXPECT_EQ(clock->getElapsed(), 1315.0f);
    // Past the first visit the map is open for play.
    EXPECT_EQ(app.getPda()->getButton(kaPda::kPauseButton)->getState(), kButtonNormal);
    EXPECT_EQ(app.getPda()->getButton(kaPda::kMapButton)->getState(), kButtonDisabled);
}

TEST_F(PreparedProfile, WithItsScenesDoneLevelOneGoesOnWithItsMiniGame) {
    prepare(home.path(), "level1_minigame");
    PlayerGame game(home.path());
    ASSERT_TRUE(game.toMainMenu());
    kaApplication& app = game.app();
    ASSERT_NE(app.getCurrentProfile(), nullptr);
    ASSERT_TRUE(app.getCurrentProfile()->isminigame);
    const int screen = app.getRequestedScreen();
    game.press(L"mmadventure");
    // Not the map: the mini-game's own screen comes with its game.
    EXPECT_NE(app.getRequestedScreen(), 7);
    EXPECT_EQ(app.getRequestedScreen(), screen);
    ASSERT_NE(app.getCurrentLevel(), nullptr);
    EXPECT_EQ(app.getCurrentLevel()->minigame, L"mt_harbour.mtg");
    EXPECT_EQ(app.getPda()->getClock()->getLimit(), 1500.0f);
}

TEST(MainDocumentMap, EveryLayoutHoldsItsSlotsInsideTheMapAndApart) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.runUntil([&] { return game.app().getMap() != nullptr; }, 1500, "the main document"));
    kaMap* map = game.app().getMap();
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        auto* layout = dynamic_cast<xuiContainer*>(
            findNode(L"map_" + std::to_wstring(n) + L"icons", kNodeContainer, map));
        ASSERT_NE(layout, nullptr);
        ASSERT_EQ(layout->getChildCount(), n);
        std::vector<Rect> icons;
        for (int k = 0; k < n; ++k) {
            auto* slot = dynamic_cast<xuiContainer*>(layout->getChild(k));
            ASSERT_NE(slot, nullptr);
            ASSERT_EQ(slot->getChildCount(), 7);
            for (int i = 0; i < 4; ++i) EXPECT_TRUE(slot->getChild(i)->isKindOf(kNodeImage));
            for (int i = 4; i < 7; ++i) EXPECT_TRUE(slot->getChild(i)->isKindOf(kNodeLabel));
            const Rect icon = slot->getChild(0)->getRect(false);
            const Rect name = slot->getChild(5)->getRect(false);
            EXPECT_GE(icon.x, 0);
            EXPECT_LE(icon.x + 128, 800);
            EXPECT_GE(icon.y, 40);
            EXPECT_LE(name.y + name.h, 494);
            for (const Rect& other : icons) {
                const bool apart = icon.x + 128 <= other.x || other.x + 128 <= icon.x || icon.y + 96 <= other.y ||
                                   other.y + 96 <= icon.y;
                EXPECT_TRUE(apart) << k;
            }
            icons.push_back(icon);
        }
    }
    // Nine scene buttons, each with four icons of one size.
    EXPECT_EQ(findNode(L"scenes", kNodeContainer, map) != nullptr, true);
    for (const wchar_t* scene : {L"harbour", L"bakery", L"market", L"library", L"greenhouse", L"lighthouse",
                                 L"clocktower", L"workshop", L"attic"})
        EXPECT_NE(map->findSceneButton(scene), nullptr) << platform::toUtf8(scene);
}

}  // namespace
}  // namespace lum::campaign_test
