// Match-three tiles stepped at 40 ms through the real update pass: the
// cleared face's fade, the wait for a blast, the power-up image and the
// faces drawn through the real rendering pass.
#include <gtest/gtest.h>

#include "matchthree_stage.h"

namespace lum::matchthree_test {
namespace {

using Item = kaMatchThreeGameItem;
using Tile = kaMatchThreeGameTile;

// Adds to the stage what a tile reacts to from outside: a blast animation to wait for and a shadow
// to hide.
class TileTest : public Stage {
protected:
    // A single-shot blast animation of `frames` 4 x 4 frames at 0.0675 s,
    // updated before the tiles, as the board's clones play.
    xuiImage* addBlast(int frames) {
        // The image is given a plain pointer, so the fixture keeps the strip. It keeps one strip,
        // so a test has one blast at a time.
        blastStrip_ = solid(4 * frames, 4, 0xFFFFFFFF);
        auto blast = std::make_unique<xuiImage>();
        blast->setTexture(blastStrip_.get());
        blast->setFrameSize(4, 4);
        blast->setFrameTime(0.0675f);
        blast->setPlayType(kPlaySingleShot);
        blast->setPlayCount(1);
        blast->setRect(0, 0, 4, 4, false);
        auto* raw = blast.get();
        // Index 0 puts the blast ahead of the tiles' container, so a tile sees the frame the blast
        // reached in the same pass and not one pass later. A null result means that the page took
        // the image.
        EXPECT_EQ(page_->insertChild(std::move(blast), 0), nullptr);
        return raw;
    }
    // The shadow is a child of the page, not of the tile, which only gets a pointer to it. It is
    // laid exactly over the tile's cell.
    xuiImage* addShadow(Tile* tile) {
        auto* shadow = page_->addChild(std::make_unique<xuiImage>());
        shadow->setRect(tile->getRect(false).x, tile->getRect(false).y, kCell, kCell, false);
        tile->setShadow(shadow);
        return shadow;
    }

    std::unique_ptr<xuiTexture> blastStrip_;
};

// 1.15 s is 28.75 frames of 0.04 s, so the tile is still fading after 28 frames and is gone on the
// 29th.
TEST_F(TileTest, TheClearedFaceFadesOutOver115SecondsAndIsThenNotDrawn) {
    Tile* tile = addTile(0, 0);
    tile->setAlpha(1.0f);
    draw();
    EXPECT_EQ(canvas_.rgb(270, 100), kNormalFace & 0xFFFFFF);
    tile->startClearedFade(Tile::kClearedFadeSeconds);
    EXPECT_EQ(tile->getState(), Tile::kCleared);
    EXPECT_TRUE(tile->isCleared());
    EXPECT_EQ(tile->getMode(), Tile::kModeClearedFade);
    // The cleared face is opaque from the call on, before any frame has run.
    EXPECT_EQ(tile->getClearedFace()->getSurface()->alpha, 255);
    draw();
    EXPECT_EQ(canvas_.rgb(270, 100), kClearedFace & 0xFFFFFF);
    for (int n = 1; n <= 28; ++n) {
        step();
        SCOPED_TRACE(n);
        // The fade is linear. After 14 frames 0.56 s have passed and alpha is 0.513, which draws
        // green 255 as about 131 over black.
        const float alpha = 1.0f - n * kFrame / 1.15f;
        ASSERT_EQ(tile->getState(), Tile::kCleared);
        EXPECT_NEAR(tile->getAlpha(), alpha, 1e-4);
        EXPECT_NEAR(tile->getClearedFace()->getSurface()->alpha, static_cast<int>(alpha * 255), 1);
        if (n == 14) {
            draw();
            EXPECT_NEAR(canvas_.green(270, 100), 255 * alpha, 2);
        }
    }
    step();
    EXPECT_EQ(tile->getState(), Tile::kGone);
    EXPECT_TRUE(tile->isCleared());
    EXPECT_EQ(tile->getMode(), Tile::kModeIdle);
    // The tile's own alpha goes back to 1 while the face's surface stays at 0. Alpha alone
    // therefore does not tell whether a gone tile can be seen.
    EXPECT_FLOAT_EQ(tile->getAlpha(), 1.0f);
    EXPECT_EQ(tile->getClearedFace()->getSurface()->alpha, 0);
    draw();
    EXPECT_EQ(canvas_.inkBox(), Rect{});
    // Matched again, a gone tile fades again from opaque.
    tile->startClearedFade(Tile::kClearedFadeSeconds);
    draw();
    EXPECT_EQ(canvas_.rgb(270, 100), kClearedFace & 0xFFFFFF);
}

TEST_F(TileTest, EachTileFadesItsOwnCopyOfTheSharedClearedPicture) {
    Tile* one = addTile(0, 0);
    Tile* two = addTile(1, 0);
    EXPECT_EQ(one->getClearedFace()->getSurface()->pixels, clearedOver_->getSurface()->pixels);
    EXPECT_EQ(two->getClearedFace()->getSurface()->pixels, clearedOver_->getSurface()->pixels);
    one->startClearedFade(Tile::kClearedFadeSeconds);
    step(10);
    two->startClearedFade(Tile::kClearedFadeSeconds);
    // Ten frames are 0.4 s of 1.15, which leaves alpha about 0.65, or 166 of 255. The second tile
    // starts only now and must not be affected.
    EXPECT_LT(one->getClearedFace()->getSurface()->alpha, 200);
    EXPECT_EQ(two->getClearedFace()->getSurface()->alpha, 255);
    EXPECT_EQ(clearedOver_->getSurface()->alpha, 255);
    // A pixel written in the shared picture shows in both tiles.
    canvas::paint(*clearedOver_, Rect{10, 10, 4, 4}, 0xFF0000FF);
    // Both faces are made opaque again, so the painted pixels come out at their full colour.
    one->setAlpha(1.0f);
    two->setAlpha(1.0f);
    draw();
    EXPECT_EQ(canvas_.rgb(250 + 11, 77 + 11), 0x0000FFu);
    EXPECT_EQ(canvas_.rgb(308 + 11, 77 + 11), 0x0000FFu);
}

TEST_F(TileTest, OnlyTheTileSizedTopLeftOfTheFaceIsDrawn) {
    auto big = solid(80, 80, kNormalFace);
    Tile* tile = addTile(1, 1);
    tile->setNormalFace(big.get());
    draw();
    // The face is 80 px wide and high, but the ink ends at the cell's 58 px. The cell starts at
    // 250 + 58 and 77 + 58.
    EXPECT_EQ(canvas_.inkBox(), (Rect{308, 135, 58, 58}));
}

TEST_F(TileTest, ABlastClearsTheTileWhenItsAnimationReachesTheTilesFrame) {
    Tile* tile = addTile(2, 2);
    Item* item = addItem(tile);
    xuiImage* shadow = addShadow(tile);
    tile->setPowerUp(Tile::kPowerUpRow, powerUpStrip_.get());
    item->arm();
    xuiImage* blast = addBlast(16);
    // The item is disarmed only after the wait has begun, and the wait goes on without the bomb.
    tile->startBlastWait(blast, 7);
    item->disarm();
    EXPECT_TRUE(tile->isWaitingForBlast());
    // Frame 7 comes at 7 x 0.0675 = 0.4725 s: the twelfth frame of 40 ms.
    for (int n = 1; n <= 11; ++n) {
        step();
        SCOPED_TRACE(n);
        // After 11 frames 0.44 s have passed, which is frame 6 of the blast (from 0.405 s). Until
        // frame 7 the tile stays normal and its shadow shown.
        ASSERT_LT(blast->getCurrentFrame(), 7);
        EXPECT_TRUE(tile->isWaitingForBlast());
        EXPECT_EQ(tile->getState(), Tile::kNormal);
        EXPECT_TRUE(shadow->hasFlags(kNodeRender));
    }
    // At 0.48 s the blast shows frame 7. In this one step the tile hides its shadow, drops its
    // power-up, starts its fade and makes its item vanish.
    step();
    EXPECT_EQ(blast->getCurrentFrame(), 7);
    EXPECT_FALSE(shadow->hasFlags(kNodeRender));
    EXPECT_EQ(tile->getState(), Tile::kCleared);
    EXPECT_EQ(tile->getMode(), Tile::kModeClearedFade);
    // The fade starts in this step but uses none of its time yet, so alpha is full and the whole
    // 1.15 s remain.
    EXPECT_FLOAT_EQ(tile->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(tile->getClearedFadeTime(), 1.15f);
    EXPECT_EQ(tile->getPowerUpKind(), Tile::kPowerUpNone);
    EXPECT_FALSE(tile->getPowerUpImage()->hasFlags(kNodeRender));
    EXPECT_FALSE(item->isArmed());
    // Started vanishing (the items, drawn over the tiles, step after them).
    EXPECT_EQ(item->getState(), Item::kVanishing);
    // The one frame of delay is already over, so ten frames are enough at either vanish speed.
    step(10);
    EXPECT_TRUE(item->hasVanished());
}

// An armed item would by itself make its tile ready. The wait must come first, or the tile would
// be removed before the blast reached it.
TEST_F(TileTest, ATileWaitingForABlastIsNotReadyForRemovalEvenWithABomb) {
    Tile* tile = addTile(2, 2);
    Item* item = addItem(tile);
    tile->setPowerUp(Tile::kPowerUpColumn, powerUpStrip_.get());
    xuiImage* blast = addBlast(16);
    tile->startBlastWait(blast, 9);
    // The board arms every matched item that still stands on a power-up.
    item->arm();
    // Frame 9 comes at 0.6075 s, in the 16th step. The limit of 20 ends the test if the blast
    // never gets there.
    for (int n = 1; blast->getCurrentFrame() < 9; ++n) {
        ASSERT_LE(n, 20);
        EXPECT_FALSE(tile->isReadyForRemoval());
        step();
    }
    EXPECT_FALSE(tile->isWaitingForBlast());
    // The blast's arrival turned the bomb into a vanishing item, so readiness now waits for the
    // vanishing to end.
    EXPECT_FALSE(tile->isReadyForRemoval());  // vanishing, no longer a bomb
    EXPECT_FALSE(tile->hasPowerUp());
    step(10);
    EXPECT_TRUE(tile->isReadyForRemoval());
}

TEST_F(TileTest, ReadyForRemovalNeedsAVanishedItemOrABomb) {
    Tile* tile = addTile(0, 0);
    EXPECT_FALSE(tile->isReadyForRemoval());  // no item
    Item* item = addItem(tile);
    EXPECT_FALSE(tile->isReadyForRemoval());
    item->arm();
    EXPECT_TRUE(tile->isReadyForRemoval());
    item->disarm();
    item->startVanish(true);
    // One frame of delay and nine of fast shrinking: the item vanishes in exactly the tenth.
    step(10);
    EXPECT_TRUE(tile->isReadyForRemoval());
}

// A positive number of frames is the length of the blast's strip, and a negative one means that
// the tile is given no blast at all. The order is the blast frame the tile waits for.
struct BlastEnd {
    const char* name;
    int frames;  // 0: the blast is deleted after two frames
    int order;
};

class TileBlastEnd : public TileTest, public testing::WithParamInterface<BlastEnd> {};

// A blast that stops short of the tile's frame, is deleted before it gets
// there, or is missing, has passed: the tile clears instead of waiting for
// ever.
TEST_P(TileBlastEnd, ATileNeverWaitsForABlastThatCannotReachIt) {
    Tile* tile = addTile(2, 2);
    Item* item = addItem(tile);
    const BlastEnd& c = GetParam();
    // The blast that will be deleted gets a full 16 frames, so it could have reached the tile's
    // frame 15 had it been left alone.
    xuiImage* blast = c.frames < 0 ? nullptr : addBlast(c.frames == 0 ? 16 : c.frames);
    tile->startBlastWait(blast, c.order);
    int n = 0;
    // The limit turns an endless wait into a failed check below.
    while (tile->isWaitingForBlast() && n < 100) {
        // Deleted between two frames while the tile is still waiting for it, so the tile must
        // notice without touching the dead image.
        if (c.frames == 0 && n == 2) takeFromParent(blast);
        step();
        ++n;
    }
    EXPECT_FALSE(tile->isWaitingForBlast());
    EXPECT_EQ(tile->getState(), Tile::kCleared);
    EXPECT_EQ(item->getState(), Item::kVanishing);
    if (c.frames > 0) {
        // Four frames last 0.27 s, which is 7 steps, within the limit of 4 * 2 + 2 = 10. The
        // animation has stopped at its end, short of frame 7.
        EXPECT_EQ(blast->getPlayType(), kPlayStopped);
        EXPECT_LE(n, c.frames * 2 + 2);
    } else {
        // Two frames, the deletion and one more step make three. Frame 15 would have taken 1.0125
        // s, or 26 steps, so it is the deletion that ended the wait.
        EXPECT_LE(n, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, TileBlastEnd,
                         testing::Values(BlastEnd{"short", 4, 7}, BlastEnd{"deleted", 0, 15},
                                         BlastEnd{"missing", -1, 7}),
                         [](const testing::TestParamInfo<BlastEnd>& info) { return info.param.name; });

TEST_F(TileTest, PowerUpImageIsMadeOnceInTheContainerAndShownOverTheCell) {
    Tile* tile = addTile(1, 2);  // at 308, 193
    tile->setPowerUp(Tile::kPowerUpRow, powerUpStrip_.get());
    xuiImage* image = tile->getPowerUpImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(powerUps_->getChildCount(), 1);
    EXPECT_EQ(powerUps_->getChild(0), image);
    EXPECT_EQ(tile->getPowerUpKind(), Tile::kPowerUpRow);
    EXPECT_EQ(image->getTexture(), powerUpStrip_.get());
    // The image starts 15 px left of and above the cell. Its rect has the size of the whole strip,
    // six frames of 86 px, although one frame is drawn at a time.
    EXPECT_EQ(image->getRect(false), (Rect{293, 178, 516, 86}));
    EXPECT_EQ(image->getFrameWidth(), 86);
    EXPECT_EQ(image->getFrameHeight(), 86);
    EXPECT_FLOAT_EQ(image->getFrameTime(), 0.07f);
    EXPECT_EQ(image->getPlayType(), kPlayRepeat);
    EXPECT_EQ(image->getPlayCount(), kPlayForever);
    EXPECT_TRUE(image->hasFlags(kNodeShownBits));
    // With the tiles hidden the ink box shows the power-up alone.
    tiles_->setFlagBits(kNodeRender, false);
    draw();
    EXPECT_EQ(canvas_.inkBox(), (Rect{293, 178, 86, 86}));  // one frame of the strip

    // The steps run in order on one tile, each from the state the last one left. The two that are
    // ignored expect no power-up because the first step has removed it.
    struct Step {
        const char* what;
        int kind;
        bool texture;
        bool viaRules;
        int kindAfter;
        bool shownAfter;
    };
    const Step steps[] = {
        {"hidden by kind 4", Tile::kPowerUpNone, true, false, Tile::kPowerUpNone, false},
        {"rules ignore a null texture", Tile::kPowerUpBoth, false, true, Tile::kPowerUpNone, false},
        {"rules ignore kind 4", Tile::kPowerUpNone, true, true, Tile::kPowerUpNone, false},
        {"rules show it", Tile::kPowerUpBoth, true, true, Tile::kPowerUpBoth, true},
        {"a swap shows it", Tile::kPowerUpColumn, true, false, Tile::kPowerUpColumn, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        xuiTexture* texture = s.texture ? powerUpStrip_.get() : nullptr;
        // setPowerUpKind does nothing for a null texture or for kPowerUpNone. setPowerUp takes
        // kPowerUpNone as an order to hide the image.
        if (s.viaRules)
            tile->setPowerUpKind(s.kind, texture);
        else
            tile->setPowerUp(s.kind, texture);
        EXPECT_EQ(tile->getPowerUpKind(), s.kindAfter);
        EXPECT_EQ(image->hasFlags(kNodeShownBits), s.shownAfter);
        EXPECT_EQ(tile->getPowerUpImage(), image);
    }
    tile->removePowerUp();
    EXPECT_FALSE(tile->hasPowerUp());
    EXPECT_FALSE(image->hasFlags(kNodeRender));
    // Removing the power-up only hides the image. It stays in the container, ready to be shown
    // again.
    EXPECT_EQ(powerUps_->getChildCount(), 1);
}

TEST_F(TileTest, ExchangingPowerUpsSwapsKindsAndPictures) {
    Tile* a = addTile(0, 0);
    Tile* b = addTile(1, 0);
    auto other = solid(172, 86, 0xFF00FFFF);
    a->setPowerUp(Tile::kPowerUpColumn, powerUpStrip_.get());
    b->setPowerUp(Tile::kPowerUpBoth, other.get());
    a->exchangePowerUps(*b);
    EXPECT_EQ(a->getPowerUpKind(), Tile::kPowerUpBoth);
    EXPECT_EQ(a->getPowerUpTexture(), other.get());
    EXPECT_EQ(b->getPowerUpKind(), Tile::kPowerUpColumn);
    EXPECT_EQ(b->getPowerUpTexture(), powerUpStrip_.get());
    // The pictures change places, not the image nodes: b's image still lies over b's own cell, at
    // 308 - 15 and 77 - 15.
    EXPECT_EQ(b->getPowerUpImage()->getRect(false), (Rect{293, 62, 516, 86}));
    b->removePowerUp();
    // An exchange with a tile that has no power-up moves it over: a ends up with none and its
    // image hidden, b with the kind a had.
    a->exchangePowerUps(*b);
    EXPECT_FALSE(a->hasPowerUp());
    EXPECT_FALSE(a->getPowerUpImage()->hasFlags(kNodeRender));
    EXPECT_EQ(b->getPowerUpKind(), Tile::kPowerUpBoth);
    EXPECT_TRUE(b->getPowerUpImage()->hasFlags(kNodeRender));
}

// The kind is kept for the rules, but with no container there is no image, and so no picture to
// answer either.
TEST_F(TileTest, WithoutAContainerThePowerUpIsOnlyAKind) {
    Tile* tile = addTile(0, 0);
    tile->setPowerUpContainer(nullptr);
    tile->setPowerUp(Tile::kPowerUpRow, powerUpStrip_.get());
    EXPECT_EQ(tile->getPowerUpKind(), Tile::kPowerUpRow);
    EXPECT_EQ(tile->getPowerUpImage(), nullptr);
    EXPECT_EQ(tile->getPowerUpTexture(), nullptr);
}

TEST_F(TileTest, ThePowerUpImageGoesWithItsTileOrWithItsContainer) {
    Tile* tile = addTile(0, 0);
    tile->setPowerUp(Tile::kPowerUpRow, powerUpStrip_.get());
    takeFromParent(tile);
    // The image is a child of the container and not of the tile, so the tile has to take it away
    // itself when it goes.
    EXPECT_EQ(powerUps_->getChildCount(), 0);

    Tile* second = addTile(1, 0);
    second->setPowerUp(Tile::kPowerUpRow, powerUpStrip_.get());
    powerUps_->removeAllChildren();  // as the board's clear empties it
    // Here the image goes first and the tile must forget it. Otherwise taking the tile away below
    // would reach for a deleted image.
    EXPECT_EQ(second->getPowerUpImage(), nullptr);
    EXPECT_EQ(second->getPowerUpTexture(), nullptr);
    takeFromParent(second);
}

TEST_F(TileTest, NameAndKey) {
    Tile* tile = addTile(4, 2);
    // The name puts the row first, while addTile takes the column first.
    EXPECT_EQ(tile->getName(), L"r2c4");
    // A tile without an item answers key 0, the same value that an unknown item type id gives.
    EXPECT_EQ(tile->itemKey(), 0);
    addItem(tile, 6);
    EXPECT_EQ(tile->itemKey(), 6);
}

// An item also answers as an image, a tile only as itself and as a control. Neither answers the
// other's kind, so nodes can be told apart by kind before a cast.
TEST(MatchThreeKinds, EachClassAnswersItsOwnKindAndItsEngineBases) {
    kaMatchThreeGameTile tile;
    kaMatchThreeGameItem item(nullptr, nullptr, nullptr);
    EXPECT_EQ(tile.getTypeId(), 139);
    EXPECT_EQ(item.getTypeId(), 140);
    for (int kind = 0; kind <= 192; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(tile.isKindOf(kind), kind == 139 || kind == kNodeControl);
        EXPECT_EQ(item.isKindOf(kind), kind == 140 || kind == kNodeImage || kind == kNodeControl);
    }
}

}  // namespace
}  // namespace lum::matchthree_test
