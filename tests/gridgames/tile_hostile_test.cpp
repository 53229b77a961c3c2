// Level files and pictures the tile games must survive, on the real
// application: an archive copy whose levels have no rows or an oversized
// grid, a picture frame larger than its pixels, and a mask smaller than a
// cell. Each starts cleanly (or not at all) and runs its frames, clean under
// the address and undefined-behaviour sanitizers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "controls/xuiImage.h"
#include "minigames/tilerot/kaTileRotGame.h"
#include "minigames/tilerot/kaTileRotGameObject.h"
#include "minigames/tilerot/kaTileRotGameObjects.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/tileswap/kaTileGameObject.h"
#include "minigames/tileswap/kaTileGameObjects.h"
#include "render/xuiTexture.h"
#include "tile_stage.h"

namespace lum::gridgames_test {
namespace {

using testing_support::GameHarness;
using testing_support::SampleArchiveCopy;
using testing_support::TempDir;
using SwapStage = TileStage<kaTileGame, kaTileGameObjects>;
using RotationStage = TileStage<kaTileRotGame, kaTileRotGameObjects>;

// The level files of the copy with their grid attributes replaced.
void setGrid(const TempDir& content, const std::string& rows, const std::string& columns) {
    // Both level files get the same grid, so one archive copy serves the swap and the rotation
    // half of a test.
    for (const char* name : {"tg_attic.tgl", "tr_harbour.trg"}) {
        std::ifstream in(content.file(name));
        std::stringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        // Matched as exact text, attribute order and spacing included. If a level file is written
        // differently, the check below fails instead of letting the test run on an unchanged 3 by
        // 3 grid.
        const std::string grid = "rows=\"3\" columns=\"3\"";
        const size_t at = xml.find(grid);
        ASSERT_NE(at, std::string::npos) << name;
        xml.replace(at, grid.size(), "rows=\"" + rows + "\" columns=\"" + columns + "\"");
        testing_support::writeFile(content.file(name), xml);
    }
}

// Eleven by eleven presses, x from 200 to 610 and y from 60 to 430. They start left of and above
// the board and end right of it, so cells and the space around them are both hit; with cells of
// 120 px each cell is pressed several times.
void clickEverywhere(GameHarness& game) {
    for (int y = 60; y < 460; y += 37) {
        for (int x = 200; x < 620; x += 41) game.click(x, y);
    }
}

TEST(TileHostile, LevelsWithoutRowsStartNothingAndTakeClicksQuietly) {
    SampleArchiveCopy archive([](const TempDir& content) { setGrid(content, "0", "3"); });
    GameHarness game(archive.pairDir());
    ASSERT_TRUE(game.started());
    {
        // The block ends the swap stage before the rotation stage is built. A stage's destructor
        // sets the current profile to null, so one that lived on would take away the profile the
        // later stage had just set.
        SwapStage stage(game, 5);
        // Loading succeeds even without rows: the level is in the page and its root is found, only
        // no tiles come of it.
        ASSERT_TRUE(stage.load(L"tg_attic.tgl", L"attic"));
        EXPECT_EQ(stage.level->getRows(), 0);
        stage.start(L"attic");
        EXPECT_EQ(stage.node->getState(), kaTileGame::kIdle);
        EXPECT_TRUE(stage.node->getTiles().empty());
        // Asks for a hint while there is no tile to point at.
        stage.node->showHint();
        clickEverywhere(game);
        EXPECT_EQ(stage.host.wins, 0);
    }
    RotationStage stage(game, 6);
    ASSERT_TRUE(stage.load(L"tr_harbour.trg", L"harbour"));
    stage.start(L"harbour");
    EXPECT_EQ(stage.node->getState(), kaTileRotGame::kIdle);
    EXPECT_TRUE(stage.node->getTiles().empty());
    clickEverywhere(game);
    EXPECT_EQ(stage.host.wins, 0);
}

TEST(TileHostile, AGridBeyondTheLargestIsReadAsTheLargestAndStillCutsInsideThePicture) {
    // One value beyond each end of the range: 4000 rows are read as kMaxSide and -7 columns as 0.
    // A grid of 16 by 0 still has no cells, so the first start leaves the game idle.
    SampleArchiveCopy archive([](const TempDir& content) { setGrid(content, "4000", "-7"); });
    GameHarness game(archive.pairDir());
    ASSERT_TRUE(game.started());
    {
        SwapStage stage(game, 5);
        ASSERT_TRUE(stage.load(L"tg_attic.tgl", L"attic"));
        EXPECT_EQ(stage.level->getRows(), kaTileGameObjects::kMaxSide);
        EXPECT_EQ(stage.level->getColumns(), 0);
        stage.start(L"attic");
        EXPECT_EQ(stage.node->getState(), kaTileGame::kIdle);
        // Set on the level directly, past the reader, to get the full 16 by 16 grid of 256 tiles.
        stage.level->setColumns(kaTileGameObjects::kMaxSide);
        stage.start(L"attic");
        ASSERT_EQ(stage.node->getTiles().size(), 256u);
        // Integer division: 360 / 16 is 22, and 16 cells of 22 px cover 352 px, so the cells stay
        // inside the picture and 8 px are left over.
        EXPECT_EQ(stage.node->getTileWidth(), 360 / 16);
        clickEverywhere(game);
        game.step(20);
    }
    RotationStage stage(game, 6);
    ASSERT_TRUE(stage.load(L"tr_harbour.trg", L"harbour"));
    // The rows were already brought down to 16 by the reader, so only the columns have to be
    // raised for 256 tiles.
    stage.level->setColumns(kaTileRotGameObjects::kMaxSide);
    stage.start(L"harbour");
    ASSERT_EQ(stage.node->getTiles().size(), 256u);
    clickEverywhere(game);
    game.step(20);
}

TEST(TileHostile, APictureFrameLargerThanItsPixelsIsCutOnlyWhereThePixelsAre) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    {
        SwapStage stage(game, 5);
        ASSERT_TRUE(stage.load(L"tg_attic.tgl", L"attic"));
        xuiImage* picture = dynamic_cast<xuiImage*>(findNode(L"tilegame_attic", kNodeImage, stage.node));
        ASSERT_NE(picture, nullptr);
        // Three rows of a 4000 px frame would be 1333 px each. The expected 120 is a third of 360,
        // so the cell height has to follow the pixels and not the frame.
        picture->setFrameSize(360, 4000);
        stage.start(L"attic");
        ASSERT_EQ(stage.node->getTiles().size(), 9u);
        EXPECT_EQ(stage.node->getTileHeight(), 120);
        for (kaTileGameObject* tile : stage.node->getTiles()) EXPECT_EQ(tile->getTexture()->getHeight(), 120);
        clickEverywhere(game);
        game.step(20);
    }
    RotationStage stage(game, 6);
    ASSERT_TRUE(stage.load(L"tr_harbour.trg", L"harbour"));
    xuiImage* picture = dynamic_cast<xuiImage*>(findNode(L"tilerotgame_harbour", kNodeImage, stage.node));
    ASSERT_NE(picture, nullptr);
    // Two rows of 2000 px: the cut must not read past the picture's last row.
    picture->setFrameSize(362, 4000);
    // Two rows with the level's three columns make six tiles. Their expected height of 181 is half
    // of 362, far from the 2000 px the frame alone would give.
    stage.level->setRows(2);
    stage.start(L"harbour");
    ASSERT_EQ(stage.node->getTiles().size(), 6u);
    EXPECT_EQ(stage.node->getTileHeight(), 181);
    clickEverywhere(game);
    game.step(20);
}

TEST(TileHostile, AMaskSmallerThanACellLeavesTheRestOfTheCellClear) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    RotationStage stage(game, 6);
    ASSERT_TRUE(stage.load(L"tr_harbour.trg", L"harbour"));
    // 40 by 30 against cells of 120 px, so most of each cell lies outside the mask.
    xuiTexture small;
    small.create(40, 30);
    // Opaque white: every byte of the small mask covers.
    DriverSurface* s = small.getSurface();
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may be larger than a row of pixels, so it is divided by 4 to
        // step in 32-bit pixels; using the width would go wrong on padded rows.
        for (int x = 0; x < s->w; ++x) static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = 0xFFFFFFFF;
    }
    stage.level->setMask(&small);
    stage.start(L"harbour");
    ASSERT_EQ(stage.node->getTiles().size(), 9u);
    xuiTexture* cut = stage.node->getTiles()[0]->getTexture();
    EXPECT_EQ(cut->getWidth(), 120);
    // (10, 10) lies under the mask and stays opaque. (50, 10) is right of its 40 columns and (10,
    // 40) below its 30 rows, so both must come out clear.
    EXPECT_EQ(cut->getPixelAlpha(10, 10), 255);
    EXPECT_EQ(cut->getPixelAlpha(50, 10), 0);
    EXPECT_EQ(cut->getPixelAlpha(10, 40), 0);
    clickEverywhere(game);
    game.step(20);
    // The mask is a local declared after the stage and the game, so it is destroyed before them.
    // The tiles are cleared and the level's pointer is reset while the texture still exists.
    stage.node->clear();
    stage.level->setMask(nullptr);
}

}  // namespace
}  // namespace lum::gridgames_test
