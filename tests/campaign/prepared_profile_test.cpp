// The prepared profiles on the real game: a player late in level 1 resumes
// on its map with the clock where it stood, one whose scenes are done goes
// on with the level's mini-game, and one who won the first game starts the
// second on its own catalogue. And the main document's map: every layout's
// slots inside the map, none over another, every caption inside its slot;
// and the heads-up display's counters each inside its label.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Text.h"
#include "application/kaLevel.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "controls/xuiButton.h"
#include "controls/xuiLabel.h"
#include "render/xuiFont.h"
#include "game_harness.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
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
using players_test::preparePlayer;
using testing_support::GameHarness;

class PreparedProfile : public testing::Test {
protected:
    testing_support::TempDir home;
};

TEST_F(PreparedProfile, LateInLevelOneTheAdventureResumesOnItsMap) {
    preparePlayer(home.path(), "level1_late");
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
    preparePlayer(home.path(), "level1_minigame");
    PlayerGame game(home.path());
    ASSERT_TRUE(game.toMainMenu());
    kaApplication& app = game.app();
    ASSERT_NE(app.getCurrentProfile(), nullptr);
    ASSERT_TRUE(app.getCurrentProfile()->isminigame);
    game.press(L"mmadventure");
    // Not the map: the level's match-three page.
    EXPECT_EQ(app.getRequestedScreen(), 19);
    ASSERT_NE(app.getMatchThreeGame(), nullptr);
    EXPECT_NE(app.getMatchThreeGame()->getBoard(), nullptr);
    ASSERT_NE(app.getCurrentLevel(), nullptr);
    EXPECT_EQ(app.getCurrentLevel()->minigame, L"mt_harbour.mtg");
    EXPECT_EQ(app.getPda()->getClock()->getLimit(), 1500.0f);
}

TEST_F(PreparedProfile, AfterTheFirstGameTheAdventureStartsTheSecondCatalogue) {
    preparePlayer(home.path(), "second_game");
    PlayerGame game(home.path());
    ASSERT_TRUE(game.toMainMenu());
    kaApplication& app = game.app();
    ASSERT_NE(app.getCurrentProfile(), nullptr);
    EXPECT_EQ(app.getCurrentProfile()->levels, 2);
    // A won game asks before the next one starts from its beginning.
    game.press(L"mmadventure");
    ASSERT_TRUE(game.isOpen(L"restartGameDlg"));
    game.press(L"restartGameYesBtn");
    ASSERT_TRUE(game.game().runUntil([&] { return app.getPage() == 2 && game.isOpen(L"startMissionDlg"); }, 300,
                                     "the second game's mission letter"));
    ASSERT_NE(app.getCurrentLevel(), nullptr);
    EXPECT_EQ(app.getCurrentLevel()->getScenes(), (std::vector<std::wstring>{L"market", L"harbour"}));
    EXPECT_EQ(app.getCurrentLevel()->clue, 6);
    EXPECT_EQ(app.getCurrentLevel()->minigame, L"tr_harbour.trg");
    EXPECT_EQ(app.getPda()->getClock()->getLimit(), 2400.0f);
    EXPECT_EQ(app.getCurrentProfile()->clues, 0);
    EXPECT_EQ(app.getCurrentProfile()->gamesplayed, 1);
}

int captionWidth(const xuiLabel& label, const std::wstring& caption) {
    int width = 0;
    for (wchar_t c : caption) width += label.getFont()->getAdvance(c);
    return width;
}

TEST(MainDocumentMap, EveryLayoutHoldsItsSlotsInsideTheMapAndApart) {
    // The scene icons' width, clear margins included: the name label is as wide.
    constexpr int kIconW = 176;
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
            EXPECT_LE(icon.x + kIconW, 800);
            EXPECT_GE(icon.y, 40);
            EXPECT_LE(name.y + name.h, 494);
            for (const Rect& other : icons) {
                const bool apart = icon.x + kIconW <= other.x || other.x + kIconW <= icon.x || icon.y + 96 <= other.y ||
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
    // Each caption, with the widest count after it, inside the name label
    // the map centres it in.
    auto* nine = dynamic_cast<xuiContainer*>(findNode(L"map_9icons", kNodeContainer, map));
    ASSERT_NE(nine, nullptr);
    auto* slot = dynamic_cast<xuiContainer*>(nine->getChild(0));
    auto* name = dynamic_cast<xuiLabel*>(slot->getChild(5));
    auto* count = dynamic_cast<xuiLabel*>(slot->getChild(4));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(name->getRect(false).w, kIconW);
    for (const wchar_t* scene : {L"harbour", L"bakery", L"market", L"library", L"greenhouse", L"lighthouse",
                                 L"clocktower", L"workshop", L"attic"}) {
        const std::wstring caption = map->getSceneCaption(scene);
        EXPECT_LE(captionWidth(*name, caption) + captionWidth(*count, L"12"), name->getRect(false).w)
            << platform::toUtf8(caption);
    }
}

// Every counter's caption inside its label, and the labels of a row apart.
TEST(MainDocumentHud, EveryCounterCaptionFitsItsLabel) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.runUntil([&] { return game.app().getPda() != nullptr; }, 1500, "the main document"));
    kaPda* pda = game.app().getPda();
    auto label = [&](const wchar_t* id) { return dynamic_cast<xuiLabel*>(findNode(id, kNodeLabel, pda)); };
    struct Counter {
        const wchar_t* id;
        std::wstring widest;  // the longest caption it shows
    };
    const Counter counters[] = {{L"lockspickedlabel", L""},    {L"lockspickeddatalabel", L"19/19"},
                                {L"itemsleftlabel", L""},      {L"sceneitemslabel", L""},
                                {L"roundsleftlabel", L""},     {L"itemsdata", L"36"},
                                {L"timelabel", L""},           {L"levellabel", L"Level 5"},
                                {L"unlimitedlevellabel", L""}, {L"bonusgamelabel", L"Bonus 2/2"}};
    for (const Counter& counter : counters) {
        xuiLabel* node = label(counter.id);
        ASSERT_NE(node, nullptr) << platform::toUtf8(counter.id);
        const std::wstring text = counter.widest.empty() ? node->getCaption() : counter.widest;
        EXPECT_LE(captionWidth(*node, text), node->getRect(false).w) << platform::toUtf8(text);
    }
    // Left to right along the top: each label ends before the next begins.
    const wchar_t* row[] = {L"levellabel",
                            L"lockspickedlabel",
                            L"lockspickeddatalabel",
                            L"lock1",
                            L"score",
                            L"itemsleftlabel",
                            L"itemsdata",
                            L"timelabel",
                            L"clock"};
    for (size_t i = 0; i + 1 < std::size(row); ++i) {
        xuiNode* a = findNode(row[i], kNodeControl, pda);
        xuiNode* b = findNode(row[i + 1], kNodeControl, pda);
        ASSERT_NE(a, nullptr) << platform::toUtf8(row[i]);
        ASSERT_NE(b, nullptr) << platform::toUtf8(row[i + 1]);
        const Rect ra = static_cast<xuiControl*>(a)->getRect(false);
        const Rect rb = static_cast<xuiControl*>(b)->getRect(false);
        EXPECT_LE(ra.x + ra.w, rb.x) << platform::toUtf8(row[i]) << " runs into " << platform::toUtf8(row[i + 1]);
    }
    // The clock's centred "25:00" keeps clear of the time label's right-aligned caption.
    xuiLabel* time = label(L"timelabel");
    auto* clock = static_cast<xuiControl*>(findNode(L"clock", kNodeControl, pda));
    const Rect rc = clock->getRect(false);
    const int clockText = rc.x + (rc.w - captionWidth(*time, L"25:00")) / 2;
    EXPECT_GE(clockText - (time->getRect(false).x + time->getRect(false).w), 4);
}

}  // namespace
}  // namespace lum::campaign_test
