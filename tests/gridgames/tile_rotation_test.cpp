// The tile rotation game on the real application and the sample archive: the
// harbour level loaded into page 6, started on fixed seeds and played by
// scripted left and right clicks to its win; tiles cut through the mask,
// start angles from the game's generator, turns and their drawing order,
// rows and columns fixed, and a press judged by the tile's own cell.
#include <gtest/gtest.h>

#include <vector>

#include "controls/xuiImage.h"
#include "minigames/tilerot/kaTileRotGame.h"
#include "minigames/tilerot/kaTileRotGameObject.h"
#include "minigames/tilerot/kaTileRotGameObjects.h"
#include "render/xuiTexture.h"
#include "tile_rotation_bot.h"
#include "tile_stage.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum::gridgames_test {
namespace {

using testing_support::GameHarness;

constexpr int kLeft = testing_support::TileRotationBot::kLeft;
constexpr int kRight = testing_support::TileRotationBot::kRight;

// Each test starts with the harbour level loaded and already started once by the level flow. The
// tests then start it again through the stage, on a fixed seed, so that the angles can be
// repeated.
class TileRotation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        // The stage's node comes from a cast of page 6 and is null if another kind of node is
        // there. Stopping here is what allows tiles() to dereference it without asking.
        ASSERT_NE(stage.node, nullptr) << "no tile rotation page in the main document";
        ASSERT_TRUE(stage.load(L"tr_harbour.trg", L"harbour"));
    }

    kaTileRotGame& tiles() { return *stage.node; }
    kaTileRotGameObject* tileAt(int index) { return tiles().getTiles()[static_cast<size_t>(index)]; }
    std::vector<float> angles() {
        std::vector<float> out;
        for (kaTileRotGameObject* tile : tiles().getTiles()) out.push_back(tile->getAngle());
        return out;
    }
    // A bot made for a single turn; the result says whether the turn went through, and callers
    // assert it before looking at the tiles.
    bool turn(int index, int button) { return testing_support::TileRotationBot(game, tiles()).turn(index, button); }
    // Every tile gets this angle, placed as the start places it.
    void setAll(float angle) {
        // Sets the angle at once instead of playing a turn, so a test can lay out a board and then
        // make the one turn it is about.
        for (kaTileRotGameObject* tile : tiles().getTiles()) tile->setRotation(angle);
    }

    GameHarness game;
    TileStage<kaTileRotGame, kaTileRotGameObjects> stage{game, 6};
};

TEST_F(TileRotation, StartCutsMaskedTilesTwoPixelsInsideThePictureAndTurnsEachFromTheGenerator) {
    stage.start(L"harbour", 11);
    ASSERT_EQ(tiles().getState(), kaTileRotGame::kWaiting);
    ASSERT_EQ(tiles().getTiles().size(), 9u);
    EXPECT_EQ(tiles().getOriginX(), 221);
    EXPECT_EQ(tiles().getOriginY(), 71);
    EXPECT_EQ(tiles().getTileWidth(), 120);
    const std::vector<float> first = angles();
    for (float angle : first) {
        // An upright start is given as 360 and not as 0, so 0 would be a failure here.
        EXPECT_TRUE(angle == 90.0f || angle == 180.0f || angle == 270.0f || angle == 360.0f) << angle;
    }
    // Placed around the cell by angle.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Rect cell = tiles().cellRect(i);
        const Rect r = tileAt(i)->getRect(true);
        // A turned tile does not sit exactly on its cell: at 90 degrees it starts 1 px further
        // left and at 180 degrees 2 px higher. The other two angles are not checked.
        if (tileAt(i)->getAngle() == 90.0f) {
            EXPECT_EQ(r.x, cell.x - 1);
        } else if (tileAt(i)->getAngle() == 180.0f) {
            EXPECT_EQ(r.y, cell.y - 2);
        }
        EXPECT_TRUE(tileAt(i)->getHighlight()->hasFlags(kNodeRender));
    }
    // The mask's corner is clear; inside, the picture's colour at the cell, opaque.
    xuiTexture* cut = tileAt(4)->getTexture();
    ASSERT_NE(cut->getSurface(), nullptr);
    EXPECT_EQ(cut->getPixelAlpha(0, 0), 0);
    EXPECT_EQ(cut->getPixelAlpha(60, 60), 255);
    DriverSurface* picture = tiles().getPicture()->getTexture()->getSurface();
    EXPECT_EQ(GameHarness::pixelOf(cut->getSurface(), 60, 60),
              GameHarness::pixelOf(picture, 2 + 120 + 60, 2 + 120 + 60));
    // The same seed, the same angles.
    tiles().clear();
    stage.start(L"harbour", 11);
    EXPECT_EQ(angles(), first);
}

TEST_F(TileRotation, ABotTurnsEveryTileUprightToTheWin) {
    for (unsigned seed : {3u, 500u, 27182u}) {
        SCOPED_TRACE(seed);
        tiles().clear();
        // Assigned in place, so the address the game holds as its host stays good while the wins
        // and the button state start afresh for each seed.
        stage.host = RecordingHost{};
        stage.start(L"harbour", seed);
        const int turns = testing_support::TileRotationBot(game, tiles()).solve();
        ASSERT_FALSE(HasFailure());
        // Two turns are enough for a tile: 180 needs two, 90 one to the left, 270 one to the right
        // and 360 none. Nine tiles make at most 18.
        EXPECT_LE(turns, 18);
        ASSERT_TRUE(game.runUntil([this] { return stage.host.wins == 1; }, 100, "the win after the end delay"));
        EXPECT_FALSE(stage.host.buttonsEnabled);
        EXPECT_TRUE(tiles().isSolved());
        EXPECT_FLOAT_EQ(tiles().getPicture()->getAlpha(), 1.0f);
        auto* frame = dynamic_cast<xuiImage*>(findNode(L"overlay", kNodeImage, stage.level));
        ASSERT_NE(frame, nullptr);
        // By the win the picture is fully shown and the overlay fully faded. The pixel read from
        // the screen below has to equal the picture's own, so nothing may still be drawn over it
        // at that point.
        EXPECT_FLOAT_EQ(frame->getAlpha(), 0.0f);
        const Rect at = tiles().getPicture()->getRect(true);
        EXPECT_EQ(game.pixel(at.x + 180, at.y + 180),
                  GameHarness::pixelOf(tiles().getPicture()->getTexture()->getSurface(), 180, 180));
    }
}

TEST_F(TileRotation, TurnsGoLeftFromZeroThroughThreeSixtyAndRightFromThreeSixtyThroughZero) {
    stage.start(L"harbour");
    kaTileRotGameObject* tile = tileAt(0);
    tile->setRotation(0.0f);
    // 0 - 90 is -90 and has to be kept as 270; 360 + 90 is 450 and has to become 90. Only the
    // target is looked at, so no frames are run.
    tile->rotateBy(-90.0f, 0.2f);
    EXPECT_FLOAT_EQ(tile->getTargetAngle(), 270.0f);
    tile->setRotation(360.0f);
    tile->rotateBy(90.0f, 0.2f);
    EXPECT_FLOAT_EQ(tile->getTargetAngle(), 90.0f);
}

TEST_F(TileRotation, ATurningTileIsDrawnUnderItsNeighboursAndGoesBackToItsPlace) {
    stage.start(L"harbour");
    // With all tiles at 90, a right turn takes tile 4 to 180 and completes neither a row nor a
    // column, so nothing gets fixed and its highlight has to come back.
    setAll(90.0f);
    auto* objects = dynamic_cast<xuiContainer*>(tileAt(4)->getParent());
    ASSERT_EQ(objects->indexOf(tileAt(4)), 4);
    const Rect cell = tiles().cellRect(4);
    game.move(cell.x + 60, cell.y + 60);
    game.press(cell.x + 60, cell.y + 60, kRight);
    EXPECT_EQ(tiles().getState(), kaTileRotGame::kTurning);
    // The position in the container is the drawing order, so index 0 puts the turning tile under
    // its neighbours. The game has to remember the old place, as tile 4 must be back at index 4
    // afterwards.
    EXPECT_EQ(objects->indexOf(tileAt(4)), 0);
    EXPECT_FALSE(tileAt(4)->getHighlight()->hasFlags(kNodeRender));
    // Clicks during the turn are ignored.
    const Rect other = tiles().cellRect(0);
    game.press(other.x + 60, other.y + 60, kRight);
    EXPECT_EQ(tileAt(0)->getTurnState(), kaTileRotGameObject::kIdle);
    ASSERT_TRUE(game.runUntil([this] { return tiles().getState() == kaTileRotGame::kWaiting; }, 30, "the turn"));
    EXPECT_EQ(objects->indexOf(tileAt(4)), 4);
    EXPECT_FLOAT_EQ(tileAt(4)->getAngle(), 180.0f);
    EXPECT_TRUE(tileAt(4)->getHighlight()->hasFlags(kNodeRender));
}

TEST_F(TileRotation, OneTurnCompletingARowAndAColumnFixesBothAndScoresOnce) {
    stage.start(L"harbour");
    setAll(90.0f);
    // Row 0 and column 0 upright but for tile 0; 360 counts as upright.
    for (int i : {1, 2, 3, 6}) tileAt(i)->setRotation(i % 2 == 0 ? 360.0f : 0.0f);
    // One right turn takes 270 to 360, which completes row 0 and column 0 at the same moment.
    tileAt(0)->setRotation(270.0f);
    const int before = stage.score();
    ASSERT_TRUE(turn(0, kRight));
    for (int i = 0; i < 9; ++i) {
        // True for tiles 0, 1, 2, 3 and 6. The other four are still at 90, so they must stay free
        // and the game has to go on waiting for clicks.
        const bool inRowOrColumn = i < 3 || i % 3 == 0;
        EXPECT_EQ(tileAt(i)->isFixed(), inRowOrColumn) << i;
        if (inRowOrColumn) {
            EXPECT_FALSE(tileAt(i)->getHighlight()->hasFlags(kNodeRender)) << i;
        }
    }
    const int scored = stage.score() - before;
    // 150 and 225 are both accepted. Paying the 150 for the row and again for the column would
    // give 300 and fail.
    EXPECT_TRUE(scored == 150 || scored == 150 + 75) << scored;
    EXPECT_EQ(tiles().getState(), kaTileRotGame::kWaiting);
}

TEST_F(TileRotation, APressOnAFixedCellUnderAneighboursOverhangTurnsNothing) {
    stage.start(L"harbour");
    setAll(90.0f);
    tileAt(0)->fix();
    tileAt(1)->setRotation(180.0f);  // drawn 2 px into cell 0
    const Rect neighbour = tileAt(1)->getRect(true);
    const Rect cell0 = tiles().cellRect(0);
    // The last pixel column that still belongs to cell 0.
    const int x = cell0.x + cell0.w - 1;
    // Makes sure that tile 1 really is drawn over this point; without the overlap the press would
    // say nothing about whose cell decides.
    ASSERT_TRUE(neighbour.contains(x, cell0.y + 60));
    game.move(x, cell0.y + 60);
    game.press(x, cell0.y + 60, kLeft);
    EXPECT_EQ(tiles().getState(), kaTileRotGame::kWaiting);
    // Neither tile may react: tile 0 because it is fixed, and tile 1 because the point is not in
    // its own cell although its picture covers it.
    EXPECT_EQ(tileAt(0)->getTurnState(), kaTileRotGameObject::kIdle);
    EXPECT_EQ(tileAt(1)->getTurnState(), kaTileRotGameObject::kIdle);
    // One pixel further right is cell 1's own: that turns.
    game.press(x + 1, cell0.y + 60, kLeft);
    EXPECT_EQ(tiles().getState(), kaTileRotGame::kTurning);
    EXPECT_EQ(tiles().getSelected(), 1);
}

TEST_F(TileRotation, WithoutAScorekeeperACompletedRowStillFixes) {
    tiles().setScorekeeper(nullptr);
    stage.start(L"harbour");
    setAll(90.0f);
    for (int i : {1, 2}) tileAt(i)->setRotation(0.0f);
    // The right turn ends at 360 and completes row 0 alone, as tiles 3 and 6 of column 0 are still
    // at 90.
    tileAt(0)->setRotation(270.0f);
    ASSERT_TRUE(turn(0, kRight));
    // Tile 2 was not the one turned, so its being fixed shows that the whole row was handled with
    // no scorekeeper to pay.
    EXPECT_TRUE(tileAt(2)->isFixed());
}

}  // namespace
}  // namespace lum::gridgames_test
