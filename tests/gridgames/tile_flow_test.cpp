// The tile games through the application's level flow: the loader puts the
// level in its page and takes it out again (other pages unload it, loading
// again replaces it, surfaces and nodes come back to what they were), the
// starter plays the mini-game theme and sets up the panel, and the first
// time the help opens once and its OK gives the page back.
#include <gtest/gtest.h>

#include "minigames/tilerot/kaTileRotGame.h"
#include "minigames/tilerot/kaTileRotGameObjects.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/tileswap/kaTileGameObjects.h"
#include "node_count.h"
#include "surface_counter.h"
#include "tile_stage.h"
#include "widgets/kaClock.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum::gridgames_test {
namespace {

using testing_support::countNodes;
using testing_support::GameHarness;

// One row for each level the flow tests walk through. The page also says which game the row
// belongs to, 5 for the tile swap and 6 for the tile rotation, and the fixture's tileCount() and
// state() branch on it, so a row with a new page needs a branch there too.
struct Level {
    const wchar_t* file;
    const wchar_t* scene;
    int page;
    const wchar_t* placeholder;
    const wchar_t* help;
};

// The order matters: the help test takes rows 0 and 2 as one level of each game. Rows 0 and 1
// share page 5, so walking the table also puts one swap level in the place of another.
const Level kLevels[] = {
    {L"tg_attic.tgl", L"attic", 5, L"tile_placeholder", L"howToPlayTileGameDlg"},
    {L"tg_workshop.tgl", L"workshop", 5, L"tile_placeholder", L"howToPlayTileGameDlg"},
    {L"tr_harbour.trg", L"harbour", 6, L"tilerot_placeholder", L"howToPlayTileRotGameDlg"},
};

// The stage is built from the harness, so game must stay declared before it. Both are constructed
// before SetUp() checks that the application started, and the stage goes first at the end,
// clearing the current profile while the application still exists.
class TileFlow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.started()); }
    kaApplication& app() { return game.app(); }
    // Looks only below the level's own page. Null means that the placeholder is out of the tree
    // because a level stands in its place; after an unload it is found again.
    xuiNode* placeholder(const Level& level) {
        return findNode(level.placeholder, kNodeControl, app().getPageNode(level.page));
    }
    int tileCount(int page) {
        if (page == 5) return static_cast<int>(app().getTileGame()->getTiles().size());
        return static_cast<int>(app().getTileRotGame()->getTiles().size());
    }
    int state(int page) { return page == 5 ? app().getTileGame()->getState() : app().getTileRotGame()->getState(); }

    GameHarness game;
    // Used here for what its constructor does: the splash is stopped, the resources are loaded and
    // a profile with both first-time flags off becomes the current one. Its load() is not called
    // in these tests, so the recording host is not installed and the application remains the
    // games' host.
    TileStage<kaTileGame, kaTileGameObjects> stage{game, 5};
};

TEST_F(TileFlow, EachLevelStartsOnItsPageWithTheMiniGameThemeAndARunningClock) {
    // Binding made the application the games' host.
    EXPECT_EQ(app().getTileGame()->getHost(), static_cast<kaGridGameHost*>(&app()));
    EXPECT_EQ(app().getTileRotGame()->getHost(), static_cast<kaGridGameHost*>(&app()));
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.scene);
        // Levels are started from the map.
        app().changeScreen(7);
        // Screen 7 ends on page 2, so the wait is for the page and not for the screen's number. It
        // also waits for the effect to end, so that the next start does not fall into a running
        // fade.
        ASSERT_TRUE(game.runUntil([&] { return app().getPage() == 2 && !app().hasEffect(); }, 400, "the map"));
        ASSERT_TRUE(app().startMiniGame(level.file, level.scene));
        ASSERT_TRUE(game.runUntil([&] { return app().getPage() == level.page && !app().hasEffect(); }, 400,
                                  "the page fading in"));
        EXPECT_EQ(tileCount(level.page), 9);
        EXPECT_EQ(state(level.page), 1);
        EXPECT_EQ(placeholder(level), nullptr);
        EXPECT_EQ(app().getMusicTheme(), 3);
        ASSERT_NE(app().getPda(), nullptr);
        EXPECT_TRUE(app().getPda()->getClock()->hasFlags(kNodeUpdate));
        // The help stays closed because the stage's profile has both first-time flags off.
        EXPECT_FALSE(app().getDialog(level.help)->isOpen());
    }
    // The map page keeps what was loaded; the main menu's unloads both games.
    app().unloadOtherContent(1);
    // The loop ended with the harbour, so its nine tiles on page 6 are the ones that must outlast
    // the call for page 1.
    EXPECT_EQ(tileCount(6), 9);
    app().unloadOtherContent(0);
    // Both games are back to their placeholders after one call for page 0. The two page 5 rows
    // look up the same node.
    for (const Level& level : kLevels) EXPECT_NE(placeholder(level), nullptr) << level.page;
    EXPECT_EQ(app().getTileGame()->getLevelRoot(), nullptr);
    EXPECT_EQ(app().getTileRotGame()->getLevelRoot(), nullptr);
}

// The flag is a pointer to a profile member, which lets one loop body switch the first-time field
// of either game.
TEST_F(TileFlow, TheFirstGameOpensItsHelpOnceWithTheClockHeldAndItsOkGivesThePageBack) {
    const struct {
        const Level& level;
        bool kaPlayerProfile::*flag;
        const wchar_t* ok;
    } cases[] = {{kLevels[0], &kaPlayerProfile::isfirsttimetilegame, L"howToPlayTileGameOkBtn"},
                 {kLevels[2], &kaPlayerProfile::isfirsttimetilerotgame, L"howToPlayTileRotGameOkBtn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level.scene);
        // Has to be set before the start, as the stage's constructor turned it off. The
        // application was given this profile's address, so writing to the member here is enough.
        stage.profile.*c.flag = true;
        ASSERT_TRUE(app().startMiniGame(c.level.file, c.level.scene));
        kaLeaveDialog* help = app().getDialog(c.level.help);
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(game.runUntil([&] { return help->isOpen() && !app().hasEffect(); }, 400, "the help opening"));
        // The flag is already off while the help is still open, before its OK is pressed. That is
        // what keeps the second start below from opening it again.
        EXPECT_FALSE(stage.profile.*c.flag);
        EXPECT_FALSE(app().getPda()->getClock()->hasFlags(kNodeUpdate));
        app().onButton(c.ok);
        ASSERT_TRUE(game.runUntil([&] { return !help->isOpen() && !app().hasEffect(); }, 100, "the help closing"));
        EXPECT_TRUE(app().getPda()->getClock()->hasFlags(kNodeUpdate));
        // The page takes events again once the help has closed, so the tiles can be clicked.
        EXPECT_TRUE(app().getPageNode(c.level.page)->hasFlags(kNodeEvents));
        // Not the second time.
        app().changeScreen(7);
        ASSERT_TRUE(game.runUntil([&] { return app().getPage() == 2 && !app().hasEffect(); }, 400, "the map"));
        ASSERT_TRUE(app().startMiniGame(c.level.file, c.level.scene));
        ASSERT_TRUE(game.runUntil([&] { return app().getPage() == c.level.page && !app().hasEffect(); }, 400,
                                  "the page again"));
        EXPECT_FALSE(help->isOpen());
    }
}

TEST_F(TileFlow, LoadingAgainAndAgainKeepsSurfacesAndNodes) {
    testing_support::SurfaceCounter surfaces;
    // Taken after the stage has loaded the resources and before a level is in, so it is the count
    // that each round has to come back to.
    const int nodes = countNodes(app().getMainDocument());
    for (int i = 0; i < 20; ++i) {
        // Even rounds load the attic over the attic, odd rounds the attic over the workshop, so
        // replacing a level by itself and by another are both covered.
        ASSERT_TRUE(app().loadTileLevel(i % 2 == 0 ? L"tg_attic.tgl" : L"tg_workshop.tgl"));
        ASSERT_TRUE(app().loadTileLevel(L"tg_attic.tgl"));  // the second load replaces the first
        app().getTileGame()->start(L"attic");
        ASSERT_TRUE(app().loadTileRotLevel(L"tr_harbour.trg"));
        app().getTileRotGame()->start(L"harbour");
        // A few frames with both games started, so the unloading meets running games and not only
        // freshly read levels.
        game.step(3);
        app().unloadTileLevel();
        app().unloadTileRotLevel();
        // Checked in each round and fatal, so the message names the first round that leaves
        // something behind instead of a sum after twenty.
        ASSERT_EQ(surfaces.live(), 0) << "round " << i;
        ASSERT_EQ(countNodes(app().getMainDocument()), nodes) << "round " << i;
    }
}

}  // namespace
}  // namespace lum::gridgames_test
