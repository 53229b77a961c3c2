// The jigsaw's level coming and going with a piece in the player's hand:
// leaving the page and showing it again, unloading the level mid-carry, and
// twenty loads and unloads that give back every surface they made.
#include <gtest/gtest.h>

#include "jigsaw_page.h"
#include "surface_counter.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum::jigsaw_test {
namespace {

TEST_F(JigSawPage, LeavingThePageWithAHeldPieceAndShowingItAgainPutsThePieceBackAndPlaysOn) {
    enter(L"lighthouse", L"js_lighthouse.jsw");
    // Two placed, a third in the hand.
    for (int i = 0; i < 2; ++i) {
        kaJigSawGamePiece* p = piecesIn(game->getPieces()).back();
        ASSERT_TRUE(bot().pickUp(*p) && bot().turnUpright()) << describe();
        bot().dropAtHome();
    }
    kaJigSawGamePiece* held = piecesIn(game->getPieces()).front();
    ASSERT_TRUE(bot().pickUp(*held));
    kaJigSawGamePiece* shadowOf = held;
    ASSERT_EQ(shadowOf->getShadow()->getParent(), game);

    leaveForTheMap();
    harness.step(5);
    show();
    EXPECT_EQ(game->getHeldPiece(), nullptr);
    EXPECT_EQ(held->getParent(), game->getPieces());
    EXPECT_EQ(held->getShadow()->getParent(), game->getPieces());
    EXPECT_EQ(piecesIn(game->getPieces()).size(), 7u);
    EXPECT_EQ(piecesIn(game->getCompleted()).size(), 2u);
    ASSERT_TRUE(bot().placeAll()) << describe();
    ASSERT_TRUE(waitForTheWin(1));
}

TEST_F(JigSawPage, UnloadingTheLevelWithAHeldPieceLeavesNothingOfItInThePage) {
    enter(L"lighthouse", L"js_lighthouse.jsw");
    kaJigSawGamePiece* p = piecesIn(game->getPieces()).back();
    ASSERT_TRUE(bot().pickUp(*p));
    ASSERT_EQ(p->getParent(), game);

    app().unloadJigSawLevel();
    EXPECT_EQ(game->getHeldPiece(), nullptr);
    EXPECT_EQ(game->getPuzzle(), nullptr);
    EXPECT_EQ(app().getJigSawContent().document(), nullptr);
    EXPECT_EQ(xuiNodeSearchTraversal().findAll(game, kKindJigSawPiece).size(), 0u);
    // The page's placeholder is back; the page goes on drawing and taking input.
    EXPECT_NE(findNode(L"jswgamepuzzle", kKindJigSawPuzzle, game), nullptr);
    harness.click(400, 300);
    harness.step(3);

    enter(L"lighthouse", L"js_lighthouse.jsw");
    ASSERT_TRUE(bot().placeAll()) << describe();
    ASSERT_TRUE(waitForTheWin(1));
}

TEST_F(JigSawPage, TwentyLoadsAndUnloadsGiveBackEverySurfaceTheyMade) {
    enter(L"greenhouse", L"js_greenhouse.jsw");
    app().unloadJigSawLevel();
    testing_support::SurfaceCounter counter;
    auto cycle = [this] {
        ASSERT_TRUE(app().loadJigSawLevel(L"js_greenhouse.jsw"));
        app().startJigSawGame();
        kaJigSawGamePiece* p = piecesIn(game->getPieces()).back();
        ASSERT_TRUE(bot().pickUp(*p));
        bot().rightClick();
        harness.step(2);  // mid-turn: the turned copies exist
        app().unloadJigSawLevel();
        harness.step();
    };
    cycle();
    const int live = counter.live();
    for (int i = 0; i < 20; ++i) cycle();
    EXPECT_EQ(counter.live(), live);
}

}  // namespace
}  // namespace lum::jigsaw_test
