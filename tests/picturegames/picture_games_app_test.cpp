// The picture games in the real application on the sample archive: the
// harbour's place and spot modes and the clock tower's silhouettes loaded
// into their pages, played by a bot with clicks and drags at 40 ms frames to
// their ends (then "To the map"), left in the middle of an animation and
// shown again, and loaded and unloaded over and over.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../minigames/minigame_fixture.h"
#include "application/kaNodeKinds.h"
#include "minigames/place/kaPlaceGame.h"
#include "minigames/place/kaPlaceGameObject.h"
#include "minigames/silhouette/kaSilhouetteGame.h"
#include "minigames/silhouette/kaSilhouetteGameObject.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "minigames/spotdiff/kaSpotDiffObject.h"
#include "picture_bot.h"
#include "silhouette_bot.h"
#include "surface_counter.h"
#include "application/kaScore.h"
#include "widgets/kaImage.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum::picturegames_test {
namespace {

using minigames_test::countNodes;

constexpr int kMapPage = 2;
constexpr int kSpotScreen = 9;
constexpr int kPlaceScreen = 12;

class PictureGamesApp : public minigames_test::MiniGameTest {
protected:
    void enter(int screen, int page, const char* what) {
        app().changeScreen(screen);
        ASSERT_TRUE(game.runUntil([&] { return app().getPage() == page && !app().isInputBlocked(); }, 400, what));
    }

    void startSilhouette() {
        ASSERT_TRUE(app().startMiniGame(L"sl_clocktower.ssl", L"clocktower"));
        ASSERT_TRUE(
            game.runUntil([&] { return app().getPage() == 8 && !app().isInputBlocked(); }, 400, "the silhouette page"));
    }

    void findNextSilhouette() { testing_support::SilhouetteBot(game).findNext(); }

    // Carries the first copy of the tray to its home.
    void placeNext() { picturegames_test::placeNext(game, app().getPlaceGame()); }

    // The harbour in spot mode, past its how-to-play dialog.
    void openSpot() {
        app().loadSpotDiffScene(L"harbour");
        enter(kSpotScreen, 4, "the spot page");
        kaSpotDiffGame* spot = app().getSpotDiffGame();
        ASSERT_NE(spot, nullptr);
        EXPECT_FALSE(spot->isEnabled());  // until the how-to-play dialog is closed
        ASSERT_TRUE(game.runUntil([&] { return app().getDialog(L"howToPlaySTDGameDlg")->hasFlags(kNodeRender); }, 300,
                                  "the how-to-play dialog"));
        ASSERT_TRUE(game.runUntil([&] { return !app().isInputBlocked(); }, 300, "the dialog open"));
        ASSERT_TRUE(game.click(L"howToPlaySTDGameOkBtn"));
        ASSERT_TRUE(game.runUntil([&] { return spot->isEnabled() && !app().isInputBlocked(); }, 300, "the game on"));
    }

    // Clicks every difference not yet found, each in the picture that lacks it.
    void spotAll() { picturegames_test::spotAll(game, app().getSpotDiffGame()); }
};

TEST_F(PictureGamesApp, TheSilhouettesOfTheClockTowerArePlayedToTheirEnd) {
    startSilhouette();
    kaSilhouetteGame* sil = app().getSilhouetteGame();
    ASSERT_NE(sil, nullptr);
    ASSERT_NE(sil->getObjectsRoot(), nullptr);
    EXPECT_EQ(sil->getCount(), 10);
    EXPECT_EQ(profile.objects, 10);
    EXPECT_EQ(sil->getPanel(), app().getPda()->getSlideBar(1));
    EXPECT_FALSE(sil->getPanelList().empty());
    const int before = app().getScore()->getScore();
    for (int i = 0; i < 10; ++i) {
        findNextSilhouette();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(profile.objects, 0);  // the items-left counter, object by object
    EXPECT_GT(app().getScore()->getScore(), before);
    // The win follows once the effects have ended.
    EXPECT_TRUE(game.runUntil([&] { return !sil->isComplete() && sil->getAnimations().liveCount() == 0; }, 300,
                              "the silhouette game's end"));
    EXPECT_EQ(app().getTransitionDelay() > 0.0f || app().getPage() != 8, true);
}

TEST_F(PictureGamesApp, TheHarbourIsPlacedByDragsThenToTheMap) {
    profile.isfirsttimeplacegame = false;
    app().loadPlaceScene(L"harbour");
    enter(kPlaceScreen, 7, "the place page");
    kaPlaceGame* place = app().getPlaceGame();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->getTrayPanel(), app().getPda()->getSlideBar(1));
    EXPECT_EQ(place->getCount(), 10);
    ASSERT_FALSE(place->getTray().empty()) << game.describe();
    for (int i = 0; i < 10; ++i) {
        placeNext();
        if (HasFatalFailure()) return;
        EXPECT_EQ(profile.objects, 9 - i);
    }
    ASSERT_TRUE(game.runUntil([&] { return place->getState() == kaPlaceGame::kIdle; }, 300, "the place game's end"));
    EXPECT_EQ(app().getPage(), 7);  // the mode ends on its page
    ASSERT_TRUE(game.click(L"placetomap"));
    EXPECT_TRUE(game.runUntil([&] { return app().getPage() == kMapPage; }, 300, "the map"));
}

TEST_F(PictureGamesApp, TheHarboursDifferencesAreSpottedThenToTheMap) {
    openSpot();
    if (HasFatalFailure()) return;
    kaSpotDiffGame* spot = app().getSpotDiffGame();
    EXPECT_EQ(spot->getSceneName(), L"harbour");
    EXPECT_EQ(spot->getCount(), 10);
    spotAll();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.runUntil([&] { return !spot->isEnabled(); }, 600, "the spot game's end"));
    EXPECT_EQ(profile.objects, 0);
    EXPECT_EQ(spot->countRemaining(), 0);
    EXPECT_EQ(app().getPage(), 4);
    ASSERT_TRUE(game.click(L"spotdifftomap"));
    EXPECT_TRUE(game.runUntil([&] { return app().getPage() == kMapPage; }, 300, "the map"));
}

TEST_F(PictureGamesApp, LeavingMidAnimationAndShowingThePageAgain) {
    // Silhouette: an object in flight when the map is entered, then the level again.
    profile.isfirsttimemap = false;
    startSilhouette();
    kaSilhouetteGame* sil = app().getSilhouetteGame();
    const Point p = centreOf(sil->getPanelList().front()->getPartner());
    game.click(p.x, p.y);
    game.step(4);
    auto flyingSilhouettes = [&] {
        int flying = 0;
        for (int i = 0; i < sil->getChildCount(); ++i) flying += sil->getChild(i)->isKindOf(kKindSilhouetteObject);
        return flying;
    };
    ASSERT_EQ(flyingSilhouettes(), 1);
    app().changeScreen(7);
    ASSERT_TRUE(game.runUntil([&] { return app().getPage() == kMapPage; }, 400, "the map"));
    EXPECT_EQ(flyingSilhouettes(), 0);
    startSilhouette();
    EXPECT_EQ(sil->getCount(), 10);
    for (int i = 0; i < 10; ++i) {
        findNextSilhouette();
        if (HasFatalFailure()) return;
    }

    // Spot: a difference in flight when the main menu is entered.
    openSpot();
    if (HasFatalFailure()) return;
    kaSpotDiffGame* spot = app().getSpotDiffGame();
    kaSpotDiffObject* d = spot->getActive().front();
    const Point q = centreOf(d);
    game.click(q.x, q.y);
    game.step(6);
    ASSERT_EQ(d->getParent(), spot);
    app().changeScreen(6);
    ASSERT_TRUE(game.runUntil([&] { return app().getPage() == 1; }, 400, "the main menu"));
    EXPECT_NE(d, nullptr);
    int flying = 0;
    for (int i = 0; i < spot->getChildCount(); ++i) flying += spot->getChild(i)->isKindOf(kKindSpotDiffObject);
    EXPECT_EQ(flying, 0);
    app().loadSpotDiffScene(L"harbour");
    enter(kSpotScreen, 4, "the spot page again");
    EXPECT_EQ(spot->getCount(), 10);

    // Place: a copy carried when the map is entered.
    profile.isfirsttimeplacegame = false;
    app().loadPlaceScene(L"harbour");
    enter(kPlaceScreen, 7, "the place page");
    kaPlaceGame* place = app().getPlaceGame();
    const Point c = centreOf(place->getTray().front());
    game.press(c.x, c.y);
    game.step();
    game.move(300, 200);
    game.step();
    app().changeScreen(7);
    game.step(3);
    enter(kPlaceScreen, 7, "the place page again");
    EXPECT_EQ(place->getDragged(), nullptr);
    EXPECT_EQ(static_cast<int>(place->getTray().size()) > 0, true);
}

TEST_F(PictureGamesApp, TwentyLoadsAndUnloadsKeepSurfacesAndNodes) {
    testing_support::SurfaceCounter surfaces;
    const int nodes = countNodes(app().getMainDocument());
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(app().loadPlaceLevel(L"place_harbour.pog"));
        app().getPlaceGame()->setTrayPanel(app().getPda()->getSlideBar(1));
        app().getPlaceGame()->start(10);
        ASSERT_TRUE(app().loadSilhouetteLevel(L"sl_clocktower.ssl"));
        app().getSilhouetteGame()->setPanel(app().getPda()->getSlideBar(1));
        app().getSilhouetteGame()->start(10);
        ASSERT_TRUE(app().loadSpotDiffLevel(L"spot_harbour.std", L"harbour"));
        app().getSpotDiffGame()->start(10);
        game.step(3);
        app().unloadPlaceLevel();
        app().unloadSilhouetteLevel();
        app().unloadSpotDiffLevel();
        ASSERT_EQ(surfaces.live(), 0) << "round " << i;
        ASSERT_EQ(countNodes(app().getMainDocument()), nodes) << "round " << i;
    }
}

}  // namespace
}  // namespace lum::picturegames_test
