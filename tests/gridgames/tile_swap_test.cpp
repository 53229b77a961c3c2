// The tile swap game on the real application and the sample archive: the
// attic level loaded into page 5, started on fixed seeds and played by
// scripted clicks to its win; the picture cut into tiles that share its
// pixels, the shuffle, selection, swaps and their timing, scoring, the
// hint (also asked during a swap) and the end.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "controls/xuiImage.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/tileswap/kaTileGameObject.h"
#include "minigames/tileswap/kaTileGameObjects.h"
#include "render/xuiTexture.h"
#include "tile_stage.h"

namespace lum::gridgames_test {
namespace {

using testing_support::GameHarness;

// Drives the tile swap game inside a running application. A test starts the level through the
// stage, clicks on screen points worked out from the game's own cell geometry, lets frames run
// until a state changes, then reads back states, rectangles, scores and pixels. The tile list is
// ordered by the position a tile stands on, while getHomeIndex() tells where it belongs, so
// tileAt(), centreOf() and clickCell() take positions. The list takes its new order when a swap
// lands, so tests that follow one tile keep its pointer.
class TileSwap : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        // tiles() dereferences this pointer unchecked; a fatal failure here keeps the test body
        // from running on a null game.
        ASSERT_NE(stage.node, nullptr) << "no tile swap page in the main document";
        ASSERT_TRUE(stage.load(L"tg_attic.tgl", L"attic"));
    }

    kaTileGame& tiles() { return *stage.node; }
    kaApplication& app() { return game.app(); }
    kaTileGameObject* tileAt(int position) { return tiles().getTiles()[static_cast<size_t>(position)]; }
    Point centreOf(int position) {
        const Point corner = tiles().cellOrigin(position);
        return Point{corner.x + tiles().getTileWidth() / 2, corner.y + tiles().getTileHeight() / 2};
    }
    void clickCell(int position) {
        const Point p = centreOf(position);
        game.click(p.x, p.y);
    }
    // Clicks the first unplaced tile, then its home cell; frames until the swap is over.
    bool playOneSwap() {
        const auto& list = tiles().getTiles();
        for (size_t p = 0; p < list.size(); ++p) {
            if (list[p]->isPlaced()) continue;
            clickCell(static_cast<int>(p));
            clickCell(list[p]->getHomeIndex());
            // The wait ends on whatever state follows the slide: the next choice, the finished
            // game or a hint that was waiting.
            return game.runUntil([this] { return tiles().getState() != kaTileGame::kSwapping; }, 100, "the swap");
        }
        // Reached when the list is empty or every tile is placed, so there is nothing left to
        // swap.
        return false;
    }
    // The picture's own pixel under a screen point.
    uint32_t picturePixel(int x, int y) {
        xuiImage* picture = tiles().getPicture();
        const Rect r = picture->getRect(true);
        // Reads the texture's surface, not the screen, so the picture's alpha plays no part. With
        // its corner at (220, 70), screen point (230, 80) gives surface pixel (10, 10).
        return GameHarness::pixelOf(picture->getTexture()->getSurface(), x - r.x, y - r.y);
    }

    GameHarness game;
    // Built from the harness, so it must stay declared after it; it is also destroyed first, while
    // the application still exists.
    TileStage<kaTileGame, kaTileGameObjects> stage{game, 5};
};

TEST_F(TileSwap, StartCutsTheSceneIntoTilesOverThePicturesOwnPixelsAndShufflesEveryTileButTheLastAway) {
    stage.start(L"attic");
    ASSERT_EQ(tiles().getState(), kaTileGame::kChooseFirst);
    ASSERT_EQ(tiles().getTiles().size(), 9u);
    EXPECT_EQ(tiles().getTileWidth(), 120);
    EXPECT_EQ(tiles().getTileHeight(), 120);
    ASSERT_NE(tiles().getThumbnail(), nullptr);
    EXPECT_TRUE(tiles().getThumbnail()->hasFlags(kNodeAllFlags));
    EXPECT_FLOAT_EQ(tiles().getPicture()->getAlpha(), 0.45f);
    std::set<int> homes;
    const DriverSurface* picture = tiles().getPicture()->getTexture()->getSurface();
    for (int p = 0; p < 9; ++p) {
        SCOPED_TRACE(p);
        kaTileGameObject* tile = tileAt(p);
        homes.insert(tile->getHomeIndex());
        // The last position is left out: the shuffle may leave that tile at home.
        if (p < 8) {
            EXPECT_NE(tile->getHomeIndex(), p);
        }
        const Rect r = tile->getRect(true);
        // Position 5, for instance, is column 2 of row 1: x = 220 + 240 = 460, y = 70 + 120 = 190.
        EXPECT_EQ(r.x, 220 + p % 3 * 120);
        EXPECT_EQ(r.y, 70 + p / 3 * 120);
        // No copy: the tile's pixels are the picture's memory at its home cell.
        const DriverSurface* own = tile->getTexture()->getSurface();
        const int home = tile->getHomeIndex();
        // The pitch counts bytes, hence the byte pointer. Home 5 starts 120 rows down and 240
        // pixels in.
        EXPECT_EQ(own->pixels, static_cast<const uint8_t*>(picture->pixels) + (home / 3 * 120) * picture->pitch +
                                   (home % 3 * 120) * (picture->bitsPerPixel / 8));
        // And it shows them at full strength over the shaded picture.
        const Point c = centreOf(p);
        EXPECT_EQ(game.pixel(c.x, c.y), picturePixel(220 + home % 3 * 120 + 60, 70 + home / 3 * 120 + 60));
        // Its overlay ring and shadow sit 6 px left and 4 px above the cell.
        ASSERT_NE(tile->getOverlay(), nullptr);
        EXPECT_EQ(tile->getOverlay()->getRect(true).x, r.x - 6);
        EXPECT_EQ(tile->getShadow()->getRect(true).y, r.y - 4);
    }
    // Nine different homes in nine tiles: the shuffle neither lost nor doubled a cell.
    EXPECT_EQ(homes.size(), 9u);
}

TEST_F(TileSwap, TheShuffleFollowsTheGamesGeneratorAndAStartAgainReplacesTheTiles) {
    std::vector<int> first;
    stage.start(L"attic", 99);
    for (kaTileGameObject* tile : tiles().getTiles()) first.push_back(tile->getHomeIndex());
    // The container is taken before the second start, which replaces the tiles it would be reached
    // through.
    auto* objects = dynamic_cast<xuiContainer*>(tileAt(0)->getParent());
    ASSERT_NE(objects, nullptr);
    stage.start(L"attic", 99);
    // Tiles left over from the first start would make this 18.
    EXPECT_EQ(objects->getChildCount(), 9);
    std::vector<int> again;
    for (kaTileGameObject* tile : tiles().getTiles()) again.push_back(tile->getHomeIndex());
    EXPECT_EQ(first, again);
}

TEST_F(TileSwap, ABotPlaysEverySeedToTheWinAndThePictureShowsInFull) {
    for (unsigned seed : {1u, 2024u, 31337u}) {
        SCOPED_TRACE(seed);
        tiles().clear();
        // A fresh host for each seed, so its win and button counts start from zero.
        stage.host = RecordingHost{};
        stage.start(L"attic", seed);
        // The score may carry over from the seed before, so the gain is measured as a difference.
        const int before = stage.score();
        int swaps = 0;
        // The bound of nine ends the loop when the game makes no progress; the check for at most
        // eight then fails instead of the test hanging.
        while (tiles().getState() != kaTileGame::kFinished && tiles().getState() != kaTileGame::kIdle && swaps < 9) {
            ASSERT_TRUE(playOneSwap()) << game.describe();
            ++swaps;
        }
        // Each swap places at least the tile moved home: never more than eight.
        EXPECT_LE(swaps, 8);
        // At least 1350 points for nine tiles; a lower bound, so extra points don't break the
        // test.
        EXPECT_GE(stage.score(), before + 9 * 150);
        EXPECT_EQ(stage.host.buttonCalls, 1);
        EXPECT_FALSE(stage.host.buttonsEnabled);
        ASSERT_TRUE(game.runUntil([this] { return stage.host.wins == 1; }, 100, "the win after the end delay"));
        EXPECT_EQ(tiles().getState(), kaTileGame::kIdle);
        for (kaTileGameObject* tile : tiles().getTiles()) EXPECT_FALSE(tile->hasFlags(kNodeRender));
        // At full alpha the screen shows the surface's own colours, which the pixel comparison
        // below relies on.
        EXPECT_FLOAT_EQ(tiles().getPicture()->getAlpha(), 1.0f);
        game.move(790, 480);  // the pointer is drawn too
        game.step(50);        // and the last score texts float away
        EXPECT_EQ(stage.host.wins, 1);
        // One point in each of three cells on the diagonal: offsets (10, 10), (151, 152) and (350,
        // 350) fall in cells 0, 4 and 8.
        for (const Point p : {Point{230, 80}, Point{371, 222}, Point{570, 420}}) {
            EXPECT_EQ(game.pixel(p.x, p.y), picturePixel(p.x, p.y)) << p.x << "," << p.y;
        }
    }
}

TEST_F(TileSwap, ClicksChooseATileKeepItChosenAndSwapTwoTilesInATimedSlide) {
    stage.start(L"attic");
    const Point first = centreOf(0);
    game.move(first.x, first.y);
    EXPECT_TRUE(tiles().isHovering());
    EXPECT_TRUE(tiles().getSelectFrame()->hasFlags(kNodeRender));
    // The frame's left edge is 6 px left of cell 0, which starts at 220.
    EXPECT_EQ(tiles().getSelectFrame()->getRect(true).x, 214);
    clickCell(0);
    ASSERT_EQ(tiles().getState(), kaTileGame::kChooseSecond);
    EXPECT_EQ(tiles().getFirst(), 0);
    EXPECT_TRUE(tiles().getSelectedMarker()->hasFlags(kNodeRender));
    clickCell(0);  // the same tile again keeps it chosen
    EXPECT_EQ(tiles().getState(), kaTileGame::kChooseSecond);
    EXPECT_TRUE(tiles().getSelectedMarker()->hasFlags(kNodeRender));

    // Both tiles are remembered before the swap, because tileAt() gives the other one once it
    // lands.
    kaTileGameObject* a = tileAt(0);
    kaTileGameObject* b = tileAt(1);
    game.move(centreOf(1).x, centreOf(1).y);
    game.press(centreOf(1).x, centreOf(1).y);
    ASSERT_EQ(tiles().getState(), kaTileGame::kSwapping);
    // Neighbours 120 px apart: 0.45 x (1 - 120 / 1176) s; both drawn over the rest.
    EXPECT_FLOAT_EQ(a->getMoveDuration(), 0.45f * (1.0f - 120.0f / 1176.0f));
    // For the slide the tile hangs under the level root instead of the tile container; landing has
    // to put it back, as the last check shows.
    EXPECT_EQ(a->getParent(), stage.level);
    EXPECT_FALSE(tiles().getSelectedMarker()->hasFlags(kNodeRender));
    game.step(5);
    // Strictly between the two cells after five frames: the tile slides and doesn't jump.
    const int midway = a->getRect(true).x;
    EXPECT_GT(midway, 220);
    EXPECT_LT(midway, 340);
    ASSERT_TRUE(game.runUntil([this] { return tiles().getState() != kaTileGame::kSwapping; }, 30, "the swap"));
    EXPECT_EQ(tileAt(1), a);
    EXPECT_EQ(tileAt(0), b);
    EXPECT_EQ(a->getRect(true).x, 340);
    EXPECT_EQ(a->getOverlay()->getRect(true).x, 334);
    EXPECT_NE(a->getParent(), stage.level);
}

TEST_F(TileSwap, TheLongestMoveTakesHalfTheSpeedAndAMoveAcrossTheScreenEndsAtOnce) {
    kaTileGameObject tile;
    tile.setRect(0, 0, 10, 10, false);
    // 588 is half of 1176, so the duration is 0.45 x (1 - 0.5) = 0.225 s.
    tile.moveTo(588, 0, 0.45f);
    EXPECT_FLOAT_EQ(tile.getMoveDuration(), 0.225f);
    // Beyond 1176 px the same formula falls below zero (2000 px gives about -0.315 s), so the
    // first update has to end the move exactly on its target.
    tile.moveTo(2000, 0, 0.45f);
    tile.update(0.04f);
    EXPECT_EQ(tile.getMoveState(), kaTileGameObject::kArrived);
    EXPECT_EQ(tile.getRect(false).x, 2000);
}

TEST_F(TileSwap, AOneTileGridIsNeitherShuffledNorPlayable) {
    stage.level->setRows(1);
    stage.level->setColumns(1);
    stage.start(L"attic");
    ASSERT_EQ(tiles().getTiles().size(), 1u);
    EXPECT_EQ(tileAt(0)->getHomeIndex(), 0);
    clickCell(0);
    clickCell(0);
    // The second click hits the tile already chosen, which keeps it chosen; with one tile no swap
    // can follow.
    EXPECT_EQ(tiles().getState(), kaTileGame::kChooseSecond);
    // Standing on its home cell at the start does not make a tile placed.
    EXPECT_FALSE(tileAt(0)->isPlaced());
}

TEST_F(TileSwap, ASwapThatSendsBothTilesHomePlacesBothAndScoresTwice) {
    stage.level->setRows(1);
    stage.level->setColumns(2);
    stage.start(L"attic");
    ASSERT_EQ(tiles().getTiles().size(), 2u);
    // A 1 x 2 grid always starts exchanged.
    EXPECT_EQ(tileAt(0)->getHomeIndex(), 1);
    // The 360 px wide picture is now cut into two columns.
    EXPECT_EQ(tiles().getTileWidth(), 180);
    const int before = stage.score();
    ASSERT_TRUE(playOneSwap());
    EXPECT_TRUE(tileAt(0)->isPlaced());
    EXPECT_TRUE(tileAt(1)->isPlaced());
    EXPECT_GE(stage.score() - before, 2 * 150);
    EXPECT_EQ(tiles().getState(), kaTileGame::kFinished);
}

TEST_F(TileSwap, MotionOutsideThePictureClearsHoverWithoutMovingTheRing) {
    stage.start(L"attic");
    game.move(centreOf(4).x, centreOf(4).y);
    const Rect ring = tiles().getSelectFrame()->getRect(true);
    // x 100 lies left of the picture, whose first column starts at 220.
    game.move(100, 300);
    EXPECT_FALSE(tiles().isHovering());
    EXPECT_EQ(tiles().getSelectFrame()->getRect(true).x, ring.x);
    // Without hover no new pulse starts: the running fade ends and the ring rests.
    game.step(30);
    // Two readings 30 frames apart must agree, which a ring still pulsing would be unlikely to
    // pass.
    const float alpha = tiles().getSelectFrame()->getAlpha();
    game.step(30);
    EXPECT_FLOAT_EQ(tiles().getSelectFrame()->getAlpha(), alpha);
}

TEST_F(TileSwap, TheHintBlinksATileAndItsHomeThenHandsBackTheChoice) {
    stage.start(L"attic");
    // Points are put in first, so that the charge for the hint shows as a drop.
    app().getScore()->setScore(1000);
    const int before = stage.score();
    // With a tile already chosen, the hint also has to drop that choice: the marker goes out and
    // the game comes back to the first choice, not the second.
    clickCell(2);
    tiles().showHint();
    ASSERT_EQ(tiles().getState(), kaTileGame::kHint);
    EXPECT_LT(stage.score(), before);  // the hint is charged
    // B is the position of a misplaced tile and A the home cell it belongs on.
    kaTileGameObject* b = tileAt(tiles().getHintB());
    EXPECT_EQ(b->getHomeIndex(), tiles().getHintA());
    EXPECT_FALSE(b->isPlaced());
    EXPECT_FALSE(tiles().getSelectedMarker()->hasFlags(kNodeRender));
    game.step(4);
    EXPECT_LT(b->getAlpha(), 1.0f);
    ASSERT_TRUE(game.runUntil([this] { return tiles().getState() == kaTileGame::kChooseFirst; }, 60, "the hint"));
    EXPECT_FLOAT_EQ(b->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(tileAt(tiles().getHintA())->getAlpha(), 1.0f);
}

TEST_F(TileSwap, AHintAskedDuringASwapWaitsForTheSwapToLand) {
    stage.start(L"attic");
    clickCell(0);
    game.move(centreOf(4).x, centreOf(4).y);
    game.press(centreOf(4).x, centreOf(4).y);
    ASSERT_EQ(tiles().getState(), kaTileGame::kSwapping);
    // Read in mid-slide, position 0 still holds the tile chosen first; it turns up at 4 after the
    // landing.
    kaTileGameObject* moved = tileAt(0);
    tiles().showHint();
    EXPECT_EQ(tiles().getState(), kaTileGame::kSwapping);
    EXPECT_TRUE(tiles().isHintPending());
    ASSERT_TRUE(game.runUntil([this] { return tiles().getState() != kaTileGame::kSwapping; }, 30, "the swap"));
    EXPECT_EQ(tileAt(4), moved);
    EXPECT_EQ(moved->getParent(), tileAt(0)->getParent());
    // The waiting hint starts as the swap lands, without a click in between.
    EXPECT_EQ(tiles().getState(), kaTileGame::kHint);
    EXPECT_FALSE(tiles().isHintPending());
}

TEST_F(TileSwap, WithoutAScorekeeperTheGameStillPlaysAndHints) {
    // Scoring and the hint's charge both have to cope with a null scorekeeper.
    tiles().setScorekeeper(nullptr);
    stage.level->setRows(1);
    stage.level->setColumns(3);
    stage.start(L"attic");
    tiles().showHint();
    ASSERT_TRUE(game.runUntil([this] { return tiles().getState() == kaTileGame::kChooseFirst; }, 60, "the hint"));
    while (tiles().getState() == kaTileGame::kChooseFirst) ASSERT_TRUE(playOneSwap());
    EXPECT_EQ(tiles().getState(), kaTileGame::kFinished);
}

}  // namespace
}  // namespace lum::gridgames_test
