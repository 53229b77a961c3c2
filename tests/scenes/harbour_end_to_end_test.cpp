// The whole road to the harbour on the real game and the sample archive,
// clicked the way a player clicks it: the main menu's adventure, a new
// player, the mission's letter and the map's help, the harbour's icon; there
// some objects found and a lock picked at their places in the scene file, and
// the game left. Started again on the same data folder, the harbour comes
// back with its struck lines and without the lock, and finding the rest ends
// the level's search.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Text.h"
#include "application/kaPlayerProfile.h"
#include "player_game.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "scenes/kaLock.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaMap.h"
#include "widgets/kaSceneButton.h"

namespace {

using namespace lum;
using players_test::PlayerGame;

// Where the scene file puts each object and lock: its centre.
std::map<std::wstring, Point> placesInTheSceneFile() {
    const std::string text = testing_support::readFile(testing_support::sampleContentFolder() + "/scene_harbour.msl");
    const std::regex element(
        "<ka:(eyespyimage|lock) id=\"([a-z0-9]+)\"[^>]* x=\"(\\d+)\" y=\"(\\d+)\" w=\"(\\d+)\" h=\"(\\d+)\"");
    std::map<std::wstring, Point> places;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        places[platform::fromUtf8(m[2].str())] = Point{std::stoi(m[3]) + std::stoi(m[5]) / 2,
                                                       std::stoi(m[4]) + std::stoi(m[6]) / 2};
    }
    return places;
}

class HarbourEndToEnd : public ::testing::Test {
protected:
    kaEyeSpyArea* area(PlayerGame& game) { return game.app().getEyeSpyArea(); }
    // From the map, the harbour's icon once it takes clicks, then its lines in.
    void enterHarbour(PlayerGame& game) {
        auto* harbour = dynamic_cast<kaSceneButton*>(findNode(L"scene_harbour", kKindSceneButton, game.app().getMap()));
        ASSERT_NE(harbour, nullptr);
        ASSERT_TRUE(game.game().runUntil([&] { return harbour->hasFlags(kNodeEvents); }, 200, "the harbour's icon"));
        game.press(L"scene_harbour");
        ASSERT_TRUE(game.game().runUntil(
            [&] { return game.app().getPage() == 3 && area(game)->getMode() == kaEyeSpyArea::kModePlaying; }, 300,
            "the harbour's lines"));
        game.settle();
    }
    void clickAt(PlayerGame& game, const std::wstring& id) {
        const Point p = places.at(id);
        game.game().click(p.x, p.y);
    }
    kaEyeSpyImage* piece(PlayerGame& game, const std::wstring& id) {
        return dynamic_cast<kaEyeSpyImage*>(findNode(id, kKindEyeSpyImage, area(game)));
    }
    kaLock* lock(PlayerGame& game, const std::wstring& id) {
        return dynamic_cast<kaLock*>(findNode(id, kKindLock, area(game)));
    }

    testing_support::TempDir dataHome;
    std::map<std::wstring, Point> places = placesInTheSceneFile();
    const std::vector<std::wstring> firstFinds = {L"obj09", L"obj10", L"obj11"};
};

TEST_F(HarbourEndToEnd, FromTheMainMenuToEveryObjectFoundOverTwoGames) {
    ASSERT_EQ(places.size(), 17u);
    std::string savePath;
    std::map<std::wstring, int> slots;
    {
        PlayerGame game(dataHome.path());
        ASSERT_TRUE(game.toMainMenu());
        kaApplication& app = game.app();
        game.press(L"mmadventure");
        ASSERT_TRUE(game.isOpen(L"newPlayerDlg"));
        game.type(L"Ann");
        game.press(L"newPlayerOkBtn");
        ASSERT_TRUE(game.game().runUntil([&] { return app.getPage() == 2 && game.isOpen(L"startMissionDlg"); }, 200,
                                         "the start of the mission"));
        game.settle();
        game.press(L"startmissiondlg");
        ASSERT_TRUE(game.game().runUntil([&] { return game.isOpen(L"howToPlayGameDlg"); }, 100, "the map's help"));
        game.settle();
        game.press(L"howToPlayMapOkBtn");
        enterHarbour(game);
        // The first visit's help, then the search.
        ASSERT_TRUE(game.game().runUntil([&] { return game.isOpen(L"howToPlayISpyDlg"); }, 100, "the scene's help"));
        game.settle();
        game.press(L"howToPlayISpyOkBtn");
        ASSERT_FALSE(game.isOpen(L"howToPlayISpyDlg"));
        for (const std::wstring& id : firstFinds) {
            kaEyeSpyImage* p = piece(game, id);
            ASSERT_NE(p, nullptr);
            slots[id] = p->getOwner()->getSlot();
            clickAt(game, id);
            EXPECT_TRUE(p->isFound()) << platform::toUtf8(id);
        }
        kaLock* first = lock(game, L"lock1");
        ASSERT_NE(first, nullptr);
        clickAt(game, L"lock1");
        ASSERT_TRUE(first->isPicked());
        ASSERT_TRUE(
            game.game().runUntil([&] { return game.isOpen(L"lockFoundDlg"); }, 200, "the first lock's message"));
        game.settle();
        game.press(L"foundLockOkBtn");
        kaEyeSpyPlaylist* list = area(game)->getList();
        ASSERT_TRUE(game.game().runUntil(
            [&] {
                for (const auto& [id, slot] : slots)
                    if (!list->getSlot(slot)->isCleared()) return false;
                return true;
            },
            300, "the three lines struck"));
        EXPECT_EQ(app.getCurrentProfile()->locks, 1);
        EXPECT_EQ(app.getCurrentProfile()->pickedobjectslevels, 3);
        // The player quits: the run routine saves the profile.
        savePath = game.dataFile(platform::toUtf8(app.getCurrentProfile()->filename));
        app.saveProfile();
    }
    // The save holds the found-object records and the harbour's lines.
    const std::string saved = testing_support::readFile(savePath);
    EXPECT_NE(saved.find("<ka:container id=\"pickedlist\">"), std::string::npos) << saved;
    // (The file escapes the record's quotes.)
    const size_t records = saved.find("<ka:container id=\"pickedlist\">");
    const size_t listEnd = saved.find("</ka:container>", records);
    for (const std::wstring& id : firstFinds) {
        const size_t at = saved.find("[&apos;" + platform::toUtf8(id) + "&apos;]", records);
        EXPECT_LT(at, listEnd) << platform::toUtf8(id) << "\n" << saved;
    }
    EXPECT_NE(saved.find("<ka:container id=\"harbour\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("harbour:lock1"), std::string::npos) << saved;

    PlayerGame again(dataHome.path());
    ASSERT_TRUE(again.toMainMenu());
    kaApplication& app = again.app();
    ASSERT_NE(app.getCurrentProfile(), nullptr);
    again.press(L"mmadventure");
    ASSERT_TRUE(again.game().runUntil([&] { return app.getPage() == 2 && !app.hasEffect(); }, 200, "the map again"));
    enterHarbour(again);
    kaEyeSpyPlaylist* list = area(again)->getList();
    for (const auto& [id, slot] : slots) {
        kaEyeSpySet* set = list->getSlot(slot);
        ASSERT_NE(set, nullptr) << slot;
        EXPECT_TRUE(set->isCleared()) << platform::toUtf8(id);
        EXPECT_EQ(set->getPiece(0)->getName(), id);
        EXPECT_FALSE(piece(again, id)->hasFlags(kNodeRender));
    }
    EXPECT_FALSE(lock(again, L"lock1")->hasFlags(kNodeRender));
    EXPECT_TRUE(lock(again, L"lock2")->hasFlags(kNodeRender));
    EXPECT_EQ(app.getCurrentProfile()->objects, 7);

    // The rest, each at its place in the file.
    for (const auto& [id, place] : places) {
        if (id.compare(0, 3, L"obj") != 0 || piece(again, id)->isFound()) continue;
        clickAt(again, id);
        EXPECT_TRUE(piece(again, id)->isFound()) << platform::toUtf8(id);
        again.game().step(3);
    }
    ASSERT_TRUE(again.game().runUntil([&] { return again.isOpen(L"iSpyCompleteDlg"); }, 400, "iSpyCompleteDlg"));
    EXPECT_EQ(app.getCurrentProfile()->pickedobjectslevels, 10);
    EXPECT_EQ(app.getCurrentProfile()->objects, 0);
}

}  // namespace
