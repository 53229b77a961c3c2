// Level files into the mini-games' pages through the loader table: the
// extension picks the game, the level's content takes the placeholder's
// place and gives it back, other pages unload it, a level that gives no
// content leads back to the map, and loading the level again and again keeps
// the surfaces and the nodes as they were.
#include <gtest/gtest.h>

#include "application/kaMiniGameTable.h"
#include "application/kaNodeKinds.h"
#include "minigame_fixture.h"
#include "surface_counter.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum::minigames_test {
namespace {

TEST(MiniGameTable, ExtensionsPickTheirScreenExactly) {
    const struct {
        const wchar_t* ext;
        int screen;
    } cases[] = {{L"tgl", 10}, {L"trg", 11}, {L"jsw", 14}, {L"wsg", 15}, {L"mog", 17},
                 {L"m2g", 18}, {L"mtg", 19}, {L"pog", 12}, {L"wjg", 16}, {L"ssl", 13},
                 {L"TGL", 0},  {L"Mtg", 0},  {L"std", 0},  {L"", 0},     {L"xui", 0}};
    for (const auto& c : cases) {
        const kaMiniGameEntry* entry = findLevelGame(c.ext);
        EXPECT_EQ(entry != nullptr ? entry->screen : 0, c.screen) << std::string(c.ext, c.ext + wcslen(c.ext));
    }
    // Every game's content can be taken out again, the scene mode's too.
    const kaMiniGameTable table = miniGameTable();
    for (int i = 0; i < table.count; ++i) EXPECT_NE(table.entries[i].unload, nullptr) << i;
}

class Loading : public MiniGameTest {
protected:
    xuiNode* placeholder() { return findNode(L"m3_placeholder", kKindMatchThreeBoard, app().getMainDocument()); }
};

TEST_F(Loading, TheLevelsBoardStandsInThePlaceholdersPlaceAndGivesItBack) {
    xuiNode* standIn = placeholder();
    ASSERT_NE(standIn, nullptr);
    auto* page = dynamic_cast<xuiContainer*>(standIn->getParent());
    ASSERT_EQ(page, matchThree());
    const int index = page->indexOf(standIn);
    const int children = page->getChildCount();

    ASSERT_TRUE(app().loadMatchThreeLevel(L"mt_harbour.mtg"));
    kaMatchThreeGameBoard* loaded = board();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(page->getChild(index), loaded);
    EXPECT_EQ(loaded->getName(), L"m3board");
    EXPECT_EQ(page->getChildCount(), children);
    EXPECT_EQ(placeholder(), nullptr);  // out of the page while the level stands there

    // A second load replaces the first: one board in the page, never two.
    ASSERT_TRUE(app().loadMatchThreeLevel(L"matchthree02.mtg"));
    EXPECT_EQ(page->getChildCount(), children);
    EXPECT_EQ(kaApplication::findAllByType(kKindMatchThreeBoard, page).size(), 1u);
    EXPECT_EQ(board()->getRows(), 6);

    app().unloadMatchThreeLevel();
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(page->getChild(index), standIn);
    EXPECT_EQ(page->getChildCount(), children);
    EXPECT_FALSE(app().getMatchThreeContent().isLoaded());
    // A second unload has nothing left to take.
    app().unloadMatchThreeLevel();
    EXPECT_EQ(page->getChild(index), standIn);
}

TEST_F(Loading, OtherPagesUnloadTheGameItsOwnPageKeepsIt) {
    const struct {
        int page;
        bool kept;
    } cases[] = {{14, true}, {2, true}, {15, true}, {16, true}, {1, false}, {3, false}, {12, false}, {17, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(app().loadMatchThreeLevel(L"mt_harbour.mtg"));
        app().unloadOtherContent(c.page - 1);
        EXPECT_EQ(board() != nullptr, c.kept) << "page " << c.page;
        EXPECT_EQ(placeholder() == nullptr, c.kept) << "page " << c.page;
        app().unloadMatchThreeLevel();
    }
}

TEST_F(Loading, ALevelThatGivesNoContentLeadsBackToTheMap) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(app().startMiniGame(L"mt_nowhere.mtg", L"harbour"));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("mt_nowhere.mtg"), std::string::npos) << message;
    EXPECT_EQ(app().getRequestedScreen(), 7);
    EXPECT_EQ(board(), nullptr);
    EXPECT_NE(placeholder(), nullptr);
    // An extension no game takes changes nothing.
    EXPECT_FALSE(app().startMiniGame(L"mt_harbour.MTG", L"harbour"));
    EXPECT_EQ(app().getRequestedScreen(), 7);
}

TEST_F(Loading, FiftyLoadsAndUnloadsKeepSurfacesAndNodes) {
    testing_support::SurfaceCounter surfaces;
    const int nodes = countNodes(app().getMainDocument());
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(app().loadMatchThreeLevel(L"mt_harbour.mtg"));
        matchThree()->start(L"harbour", i % 2 == 0, false);
        game.step(3);
        app().unloadMatchThreeLevel();
        ASSERT_EQ(surfaces.live(), 0) << "round " << i;
        ASSERT_EQ(countNodes(app().getMainDocument()), nodes) << "round " << i;
    }
}

}  // namespace
}  // namespace lum::minigames_test
