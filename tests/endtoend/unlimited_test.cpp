// Unlimited seek-and-find on the real game and the sample archive, from
// prepared players and the main menu's button: the map of every location
// paged by its arrows, and each location searched by clicks on its objects where the scene file puts them, struck
// lines refilled from the scene's pool, until the location is done and the
// map shows it so; the last one ends the mode. A location left halfway keeps
// its lines, also on file; a saved game with one set left ends at the mode's
// finish, and the next game asks before it starts again.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "Text.h"
#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "player_game.h"
#include "scene_places.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "scenes/kaInteractiveStartItem.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaMap.h"
#include "widgets/kaSceneButton.h"

namespace lum::endtoend_test {
namespace {

using players_test::PlayerGame;
using players_test::preparePlayer;

constexpr std::chrono::seconds kWatchdog{600};

class UnlimitedSeekAndFind : public ::testing::Test {
protected:
    void start(const char* profile) {
        preparePlayer(home.path(), profile);
        game = std::make_unique<PlayerGame>(home.path(), kWatchdog);
        ASSERT_TRUE(game->toMainMenu());
        ASSERT_NE(player(), nullptr);
        ASSERT_TRUE(player()->isunlimitedsafunlocked);
    }
    kaApplication& app() { return game->app(); }
    kaPlayerProfile* player() { return app().getCurrentProfile(); }
    kaMap* map() { return app().getMap(); }
    kaEyeSpyArea* area() { return app().getEyeSpyArea(); }
    bool dialogUp(const wchar_t* id) { return game->isOpen(id) && !app().hasEffect(); }
    std::wstring key(const std::wstring& location) { return L"unlimited_" + location; }
    int setsLeft(const std::wstring& location) { return player()->getSetsInLocation(0, key(location)); }

    // The main menu's button to the map of every location.
    void enterTheMap() {
        game->press(L"mmseekfind");
        ASSERT_TRUE(game->game().runUntil([&] { return app().getPage() == 2 && !app().hasEffect(); }, 300,
                                          "the map of the unlimited game"));
        ASSERT_TRUE(player()->playingUnlimited);
        ASSERT_NE(app().getLevels(), nullptr);
        ASSERT_EQ(app().getLevels()->getMode(), kaLevels::kUnlimited);
        waitForIcons();
    }
    // The page's icons have faded in and take clicks, and so do the arrows.
    void waitForIcons() {
        ASSERT_TRUE(game->game().runUntil([&] { return map()->getFadingState() == 0 && !app().isInputBlocked(); }, 300,
                                          "the map's icons"));
    }
    std::vector<std::wstring> catalogue() {
        std::vector<std::wstring> names;
        for (int i = 0; i < app().getLevels()->getChildCount(); ++i)
            names.push_back(app().getLevels()->levelAt(i)->location);
        return names;
    }
    std::vector<std::wstring> pageNames() {
        std::vector<std::wstring> names;
        for (kaSceneButton* button : map()->getPageButtons()) names.push_back(button->getSceneName());
        return names;
    }
    bool onPage(const std::wstring& location) {
        for (const std::wstring& name : pageNames())
            if (name == location) return true;
        return false;
    }
    // The map's arrows until the location's page is up: back to the first
    // page, then on.
    void turnTo(const std::wstring& location) {
        while (!onPage(location) && map()->getPageIndex() > 0) turnPage(L"maparrowleft");
        while (!onPage(location) && map()->getPageIndex() + 1 < map()->getPageCount()) turnPage(L"maparrowright");
        ASSERT_TRUE(onPage(location)) << platform::toUtf8(location);
    }
    void turnPage(const wchar_t* arrow) {
        const int page = map()->getPageIndex();
        game->press(arrow);
        ASSERT_NE(map()->getPageIndex(), page) << platform::toUtf8(arrow);
        waitForIcons();
    }
    // From the map: the location's icon once it takes clicks, its lines in.
    void enterScene(const std::wstring& location) {
        turnTo(location);
        kaSceneButton* button = map()->findSceneButton(location);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(game->game().runUntil([&] { return button->hasFlags(kNodeEvents); }, 200, "the icon"));
        game->press(L"scene_" + location);
        ASSERT_TRUE(game->game().runUntil(
            [&] { return app().getPage() == 3 && area()->getMode() == kaEyeSpyArea::kModePlaying; }, 300,
            "the scene's lines"));
        game->settle();
        ASSERT_EQ(area()->getSceneName(), key(location));
    }
    // A shown line still to find: its pieces clicked where the file puts
    // them, then frames until it is struck (and, with a pool, refilled).
    // Plain lines first: an interactive pair is left for when nothing else is.
    void findOneSet(const testing_support::ScenePlaces& places) {
        kaEyeSpyPlaylist* list = area()->getList();
        ASSERT_NE(list, nullptr);
        kaEyeSpySet* set = nullptr;
        for (kaEyeSpySet* shown : list->getSlots()) {
            if (shown == nullptr || shown->isCleared() || shown->areAllPiecesFound()) continue;
            if (set == nullptr || set->isKindOf(kKindInteractiveSet)) set = shown;
        }
        ASSERT_NE(set, nullptr) << "no line left to find";
        const int slot = set->getSlot();
        auto centre = [&](kaEyeSpyImage* piece) {
            EXPECT_TRUE(places.has(piece->getName()))
                << platform::toUtf8(piece->getName()) << " is not in the scene file";
            return places.has(piece->getName()) ? places.centre(piece->getName()) : Point{0, 0};
        };
        if (auto* start = dynamic_cast<kaInteractiveStartItem*>(set->getPiece(0))) {
            // The start item carried to its end.
            ASSERT_NE(start->getEndItem(), nullptr);
            const Point from = centre(start), to = centre(start->getEndItem());
            game->game().click(from.x, from.y);
            game->game().move(to.x, to.y);
            game->game().click(to.x, to.y);
            game->game().step(2);
        }
        for (int i = 0; i < set->getPieceCount(); ++i) {
            kaEyeSpyImage* piece = set->getPiece(i);
            if (piece->isFound()) continue;
            const Point at = centre(piece);
            game->game().click(at.x, at.y);
            game->game().step(2);
            EXPECT_TRUE(piece->isFound()) << platform::toUtf8(piece->getName());
        }
        ASSERT_TRUE(set->areAllPiecesFound());
        ASSERT_TRUE(game->game().runUntil(
            [&] {
                const kaEyeSpySet* now = list->getSlot(slot);
                return set->isCleared() || now != set || player()->objects <= 0;
            },
            400, "the line struck"));
    }
    // The location's sets left (or only the first few), each at its place in
    // the scene file; lines come from the pool while it lasts.
    void searchLocation(const std::wstring& location, int only = 0) {
        SCOPED_TRACE(platform::toUtf8(location));
        const int left = setsLeft(location);
        const int sets = only > 0 ? only : left;
        ASSERT_GT(sets, 0);
        const int totalBefore = player()->pickedobjectsunlimited;
        enterScene(location);
        const testing_support::ScenePlaces places(platform::toUtf8(location));
        kaEyeSpyPlaylist* list = area()->getList();
        const int pool = list->countAvailableSets();
        int refills = 0;
        for (int found = 0; found < sets; ++found) {
            const std::vector<kaEyeSpySet*> before = list->getSlots();
            findOneSet(places);
            if (HasFatalFailure()) return;
            EXPECT_EQ(setsLeft(location), left - found - 1);
            if (list->getSlots() != before) ++refills;
        }
        // Lines come from the pool while it lasts.
        EXPECT_EQ(refills, std::min(sets, pool));
        EXPECT_EQ(player()->pickedobjectsunlimited, totalBefore - sets);
    }
    // The location's end-of-search dialog, then the map.
    void backToTheMap() {
        ASSERT_TRUE(game->game().runUntil([&] { return dialogUp(L"allObjectsPickedUnlimitedDlg"); }, 400,
                                          "the location's end"));
        game->press(L"allObjectsPickedUnlimitedOkBtn");
        ASSERT_TRUE(
            game->game().runUntil([&] { return app().getPage() == 2 && !app().hasEffect(); }, 300, "the map again"));
        waitForIcons();
    }

    testing_support::TempDir home;
    std::unique_ptr<PlayerGame> game;
};

TEST_F(UnlimitedSeekAndFind, EveryLocationOnTheMapAndEachSceneSearchedToItsEnd) {
    start("second_game");
    enterTheMap();
    const std::vector<std::wstring> locations = catalogue();
    ASSERT_EQ(locations.size(), 9u);
    int total = 0;
    for (const std::wstring& location : locations) total += setsLeft(location);
    EXPECT_EQ(total, 36);
    EXPECT_EQ(player()->pickedobjectsunlimited, total);

    // Three pages of three in the catalogue's order, through both arrows.
    ASSERT_EQ(map()->getPageCount(), 3);
    std::vector<std::wstring> paged;
    for (int page = 0; page < 3; ++page) {
        ASSERT_EQ(map()->getPageIndex(), page);
        for (const std::wstring& name : pageNames()) paged.push_back(name);
        if (page < 2) turnPage(L"maparrowright");
    }
    EXPECT_EQ(paged, locations);
    turnPage(L"maparrowleft");
    EXPECT_EQ(map()->getPageIndex(), 1);

    for (const std::wstring& location : locations) {
        const int sets = setsLeft(location);
        searchLocation(location);
        if (HasFatalFailure()) return;
        total -= sets;
        backToTheMap();
        if (HasFatalFailure()) return;
        EXPECT_EQ(map()->findSceneButton(location)->getCount(), 0) << platform::toUtf8(location);
        EXPECT_EQ(player()->pickedobjectsunlimited, total);
    }
    // The last location ends the mode.
    ASSERT_EQ(total, 0);
    ASSERT_TRUE(game->game().runUntil([&] { return dialogUp(L"finishUnlimitedDlg"); }, 300, "the mode's finish"));
    EXPECT_TRUE(player()->isunlimitedsafrestarted);
    game->press(L"finishUnlimitedMainMenuBtn");
    ASSERT_TRUE(
        game->game().runUntil([&] { return app().getPage() == 1 && !app().hasEffect(); }, 300, "the main menu"));

    // The run routine saves on the way out: the sets left are on file.
    app().saveProfile();
    const std::string saved = testing_support::readFile(game->dataFile("save0.mse"));
    EXPECT_NE(saved.find(" setsinlocations=\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("harbour:0"), std::string::npos) << saved;
}

TEST_F(UnlimitedSeekAndFind, ALocationLeftHalfwayKeepsItsLinesUnderItsUnlimitedName) {
    start("second_game");
    enterTheMap();
    searchLocation(L"harbour", 2);
    if (HasFatalFailure()) return;
    game->game().step(50);
    game->press(L"pdamap");
    ASSERT_TRUE(game->game().runUntil([&] { return app().getPage() == 2 && !app().hasEffect(); }, 300, "the map"));
    EXPECT_EQ(map()->findSceneButton(L"harbour")->getCount(), 1);
    // The eight lines still open, kept for the location; the campaign's own
    // scene of that name is not touched.
    EXPECT_EQ(player()->getSceneItems(key(L"harbour"), true).size(), 8u);
    EXPECT_EQ(player()->listVisitedScenes(true), std::vector<std::wstring>{key(L"harbour")});
    EXPECT_FALSE(player()->isSceneVisited(L"harbour", false));
}

TEST_F(UnlimitedSeekAndFind, ASavedGameComesBackToItsLocationWithTheFoundLinesGone) {
    start("unlimited");
    EXPECT_EQ(player()->listVisitedScenes(true), std::vector<std::wstring>{key(L"harbour")});
    enterTheMap();
    EXPECT_EQ(player()->pickedobjectsunlimited, 34);
    EXPECT_EQ(map()->findSceneButton(L"harbour")->getCount(), 1);
    enterScene(L"harbour");
    if (HasFatalFailure()) return;
    int open = 0;
    for (kaEyeSpySet* set : area()->getList()->getSlots())
        if (set != nullptr && !set->isCleared() && !set->areAllPiecesFound()) ++open;
    EXPECT_EQ(open, 8);
    game->press(L"pdamap");
    ASSERT_TRUE(game->game().runUntil([&] { return app().getPage() == 2 && !app().hasEffect(); }, 300, "the map"));
    searchLocation(L"harbour");
    if (HasFatalFailure()) return;
    backToTheMap();
    if (HasFatalFailure()) return;
    EXPECT_EQ(player()->pickedobjectsunlimited, 33);
    EXPECT_EQ(map()->findSceneButton(L"harbour")->getCount(), 0);
}

TEST_F(UnlimitedSeekAndFind, TheLastSetEndsTheModeAndTheNextGameAsksBeforeItStartsAgain) {
    start("unlimited_last_set");
    enterTheMap();
    EXPECT_EQ(player()->pickedobjectsunlimited, 1);
    EXPECT_EQ(setsLeft(L"harbour"), 1);
    searchLocation(L"harbour");
    if (HasFatalFailure()) return;
    EXPECT_EQ(player()->pickedobjectsunlimited, 0);
    backToTheMap();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game->game().runUntil([&] { return dialogUp(L"finishUnlimitedDlg"); }, 300, "the mode's finish"));
    EXPECT_TRUE(player()->isunlimitedsafrestarted);
    game->press(L"finishUnlimitedMainMenuBtn");
    ASSERT_TRUE(
        game->game().runUntil([&] { return app().getPage() == 1 && !app().hasEffect(); }, 300, "the main menu"));
    const std::string saved = testing_support::readFile(game->dataFile("save0.mse"));
    EXPECT_NE(saved.find(" isunlimitedsafrestarted=\"true\""), std::string::npos) << saved;

    game.reset();
    PlayerGame again(home.path(), kWatchdog);
    ASSERT_TRUE(again.toMainMenu());
    again.press(L"mmseekfind");
    ASSERT_TRUE(again.isOpen(L"restartUnlimitedDlg"));
    // Yes starts a fresh search over every location.
    again.press(L"restartUnlimitedYesBtn");
    ASSERT_TRUE(again.game().runUntil([&] { return again.app().getPage() == 2 && !again.app().hasEffect(); }, 300,
                                      "the fresh map"));
    EXPECT_EQ(again.app().getCurrentProfile()->pickedobjectsunlimited, 36);
    EXPECT_FALSE(again.app().getCurrentProfile()->isunlimitedsafrestarted);
}

}  // namespace
}  // namespace lum::endtoend_test
