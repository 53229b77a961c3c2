// Match-three items stepped at 40 ms through the real update pass: swap,
// drop-in, fall, hover, hint and vanish, their positions, scales and
// pictures, drawn through the real rendering pass where pixels matter.
#include <gtest/gtest.h>

#include "matchthree_stage.h"

namespace lum::matchthree_test {
namespace {

using Item = kaMatchThreeGameItem;
using Tile = kaMatchThreeGameTile;

// Tiles are not drawn here: only the items' pixels count.
class ItemTest : public Stage {
protected:
    // The render flag is cleared on the container, so every tile added later is hidden with it,
    // and an empty ink box can stand for "no item drawn". The tiles keep their links to items and
    // power-ups all the same.
    ItemTest() { tiles_->setFlagBits(kNodeRender, false); }
};

// 0.25 s is 6.25 frames of 0.04 s, so six frames are spent on the way and the seventh passes the
// end and is held to the cell. Each position is start + 58 * t, truncated: the first frame gives
// 363 + 9.28 = 372, the sixth 363 + 55.68 = 418.
TEST_F(ItemTest, SwapMovesInAStraightLineAndEndsOnTheOtherCellAfterSevenFrames) {
    Tile* a = addTile(2, 3);
    Tile* b = addTile(3, 3);
    Item* left = addItem(a);
    Item* right = addItem(b);
    left->startSwapMove(b);
    right->startSwapMove(a);
    // Items and tiles are linked anew by the start calls themselves, before any frame runs. The
    // second call must not undo the first: when the right item leaves b, b already belongs to the
    // left one.
    EXPECT_EQ(b->getItem(), left);
    EXPECT_EQ(a->getItem(), right);
    EXPECT_EQ(left->getTile(), b);
    // From x 363 to 421 (the cell's x + 4 - 7) over 0.25 s: t = 0.16 a frame.
    const int xs[] = {372, 381, 390, 400, 409, 418};
    for (int x : xs) {
        step();
        EXPECT_EQ(position(left), std::make_pair(x, 248));
        EXPECT_EQ(left->getState(), Item::kSwapMove);
    }
    // t would be 1.12 here; the position must stop at 421 instead of running past it.
    step();
    EXPECT_EQ(position(left), std::make_pair(421, 248));
    EXPECT_EQ(position(right), std::make_pair(363, 248));
    EXPECT_TRUE(left->isIdle());
    EXPECT_TRUE(right->isIdle());
    EXPECT_EQ(left->getTexture(), left->getStaticCopy());
}

TEST_F(ItemTest, DropInStartsFarAboveAcceleratesAndBouncesOnItsCell) {
    Tile* tile = addTile(3, 0);
    Item* item = addItem(tile);
    item->startDropIn(tile);
    EXPECT_EQ(item->getState(), Item::kDropIn);
    // The start is 533 px above the cell's y + 4, while the resting place is only 7 px above it
    // (74). That leaves 526 px to fall.
    EXPECT_FLOAT_EQ(item->getExactY(), 77 + 4 - 533);
    EXPECT_FLOAT_EQ(item->getFallSpeed(), 33.5f);
    // The item moves by the present speed first and the speed grows afterwards, so the first frame
    // covers exactly 33.5 px.
    step();
    EXPECT_EQ(position(item), std::make_pair(421, -418));  // -452 + 33.5, truncated
    EXPECT_FLOAT_EQ(item->getFallSpeed(), 33.77f);
    // 526 px at 33.5 px a frame, 0.27 more each frame: the 15th frame lands.
    EXPECT_EQ(framesWhile(item, Item::kDropIn), 14);
    // After 14 frames the item has covered 493.57 px, after 15 it would have covered 530.85. The
    // overshoot of almost 5 px is dropped: landing sets the item on 74 exactly.
    EXPECT_EQ(item->getState(), Item::kLanding);
    EXPECT_EQ(position(item), std::make_pair(421, 74));
    // The bounce takes two frames, 2 px up and back again, and the item counts as idle only after
    // the second.
    step();
    EXPECT_EQ(position(item), std::make_pair(421, 72));
    step();
    EXPECT_EQ(position(item), std::make_pair(421, 74));
    EXPECT_TRUE(item->isIdle());
}

TEST_F(ItemTest, FallAcceleratesFromItsPlaceAndCarriesThePowerUpToTheNewCell) {
    Tile* from = addTile(3, 1);
    Tile* to = addTile(3, 3);
    Item* item = addItem(from);
    from->setPowerUp(Tile::kPowerUpColumn, powerUpStrip_.get());
    // The board takes the item off its tile, then starts the fall.
    from->setItem(nullptr);
    item->startFall(to);
    // The new tile, the link back to it and the power-up are all in place as soon as the fall
    // starts, although the item is still drawn two cells higher.
    EXPECT_EQ(to->getItem(), item);
    EXPECT_EQ(item->getTile(), to);
    EXPECT_EQ(to->getPowerUpKind(), Tile::kPowerUpColumn);
    EXPECT_EQ(to->getPowerUpTexture(), powerUpStrip_.get());
    ASSERT_NE(to->getPowerUpImage(), nullptr);
    EXPECT_TRUE(to->getPowerUpImage()->hasFlags(kNodeShownBits));
    EXPECT_EQ(from->getPowerUpKind(), Tile::kPowerUpNone);
    // The old tile keeps its image node, hidden, so the pointer is still valid here.
    EXPECT_FALSE(from->getPowerUpImage()->hasFlags(kNodeRender));
    // 116 px from y 132 at 35 px a frame (+0.27): 167, 202, 237, landed.
    const int ys[] = {167, 202, 237};
    for (int y : ys) {
        step();
        EXPECT_EQ(position(item), std::make_pair(421, y));
    }
    // The fourth frame would reach 132 + 141.62 = 273.62, past the cell at 248, so the item is
    // held there and lands.
    step();
    EXPECT_EQ(item->getState(), Item::kLanding);
    EXPECT_EQ(position(item), std::make_pair(421, 248));
    step(2);
    EXPECT_TRUE(item->isIdle());
    EXPECT_EQ(position(item), std::make_pair(421, 248));
}

// The box is half open. It runs from 363 + 7 = 370 up to but not including 363 + 64 - 20 = 407,
// and from 255 up to 292, so 406 is inside and 407 outside.
TEST_F(ItemTest, HoverBoxLeavesOutSevenPixelsTopLeftAndTwentyBottomRight) {
    Item* item = addItem(addTile(2, 3));  // rect 363, 248, 64 x 64
    struct Case {
        int x, y;
        bool animated;
    };
    const Case cases[] = {{370, 255, true}, {369, 255, false}, {370, 254, false},
                          {406, 291, true}, {407, 291, false}, {406, 292, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        mouse() = Point{c.x, c.y};
        // Hover is worked out in the update, so moving the mouse changes nothing until a frame is
        // stepped. The same item goes through all cases, which also checks the way back from
        // animated to still.
        step();
        EXPECT_EQ(item->getTexture(), c.animated ? item->getAnimatedCopy() : item->getStaticCopy());
    }
}

TEST_F(ItemTest, HoveredItemBlinksThroughItsFramesAndRestsOnTheStillPicture) {
    Item* item = addItem(addTile(2, 3));
    mouse() = Point{390, 270};
    step(3);  // 0.12 s at 0.08 s a frame: frame 1
    EXPECT_EQ(item->getCurrentFrame(), 1);
    draw();
    // The point lies 27 px into the item, and frame 1 of the strip has red 16 where frame 0 has
    // none, so the colour tells which frame was drawn.
    EXPECT_EQ(canvas_.rgb(390, 270), animationFrame(1) & 0xFFFFFF);
    mouse() = Point{0, 0};
    step();
    EXPECT_EQ(item->getTexture(), item->getStaticCopy());
    // Leaving the item also rewinds the strip, so the next hover starts from frame 0.
    EXPECT_EQ(item->getCurrentFrame(), 0);
    draw();
    EXPECT_EQ(canvas_.rgb(390, 270), kStill & 0xFFFFFF);
}

TEST_F(ItemTest, HintAnimatesForTenSecondsThenRests) {
    Item* item = addItem(addTile(2, 3));
    item->startHint();
    EXPECT_EQ(item->getState(), Item::kHint);
    EXPECT_EQ(item->getTexture(), item->getAnimatedCopy());
    // 10 s / 0.04 s is 250 frames. One frame either way is allowed because the sum of many float
    // steps need not meet 10 exactly.
    EXPECT_NEAR(framesWhile(item, Item::kHint), 250, 1);
    EXPECT_TRUE(item->isIdle());
    EXPECT_EQ(item->getTexture(), item->getStaticCopy());
}

TEST_F(ItemTest, HoveringAHintedItemEndsTheHintAtOnce) {
    Item* item = addItem(addTile(2, 3));
    item->startHint();
    step(5);
    EXPECT_EQ(item->getState(), Item::kHint);
    mouse() = Point{390, 270};
    step();
    EXPECT_TRUE(item->isIdle());
    // The hint's end does not bring back the still picture here, because hovering by itself shows
    // the strip.
    EXPECT_EQ(item->getTexture(), item->getAnimatedCopy());  // still hovered
}

TEST_F(ItemTest, ClearingAHintMakesTheItemIdleAndStillAtOnce) {
    Item* item = addItem(addTile(2, 3));
    item->startHint();
    step(5);
    // No frame is stepped after this call: state and picture must both change inside it.
    item->clearHint();
    EXPECT_TRUE(item->isIdle());
    EXPECT_EQ(item->getTexture(), item->getStaticCopy());
    // Only a hint is cleared: a moving item keeps moving.
    item->startSwapMove(addTile(3, 3));
    item->clearHint();
    EXPECT_EQ(item->getState(), Item::kSwapMove);
}

// The speed sets the first shrink step, 0.1 or 0.085. The frame count includes the last frame, the
// one that reaches the smallest scale, but not the frame of delay before the shrinking.
struct VanishCase {
    bool fast;
    int shrinkingFrames;
};

class ItemVanish : public ItemTest, public testing::WithParamInterface<VanishCase> {};

TEST_P(ItemVanish, ShrinksAboutItsCentreToATenthAndHides) {
    Item* item = addItem(addTile(2, 3));
    item->startVanish(GetParam().fast);
    EXPECT_EQ(item->getState(), Item::kVanishStart);
    step();  // one frame of delay
    EXPECT_EQ(item->getState(), Item::kVanishing);
    EXPECT_FLOAT_EQ(item->getItemScale(), 1.0f);
    float scale = 1.0f;
    float shrink = GetParam().fast ? 0.1f : 0.085f;
    // This loop stops one short of the last shrinking frame. Slow, nine steps take off 0.855 and
    // leave 0.145; fast, eight take off 0.87 and leave 0.13. Both are still above 0.1.
    for (int n = 1; n < GetParam().shrinkingFrames; ++n) {
        step();
        // The scale drops by the present step before the step grows. Slow, that gives 0.915, then
        // 0.8275.
        scale -= shrink;
        shrink += 0.0025f;
        SCOPED_TRACE(n);
        ASSERT_EQ(item->getState(), Item::kVanishing);
        EXPECT_NEAR(item->getItemScale(), scale, 1e-5);
        const Rect r = item->getRect(false);
        // Half of the lost width goes to each side. At scale 0.915 the picture is 58.56 px wide,
        // so x is 363 + 2.72, truncated to 365. The item's own scale is used, so that rounding in
        // the expected value cannot tip the truncation.
        EXPECT_EQ(r.x, static_cast<int>(363 + (64 - 64 * item->getItemScale()) / 2));
        EXPECT_EQ(r.y, static_cast<int>(248 + (64 - 64 * item->getItemScale()) / 2));
        EXPECT_EQ(r.w, item->getImageWidth());
        EXPECT_NEAR(r.w, 64 * scale, 1.0);
    }
    step();
    EXPECT_EQ(item->getState(), Item::kVanished);
    // The next step would give 0.0375 slow or 0.01 fast; the scale is held at 0.1 instead.
    EXPECT_FLOAT_EQ(item->getItemScale(), 0.1f);
    EXPECT_FALSE(item->hasFlags(kNodeRender));
    draw();
    EXPECT_EQ(canvas_.inkBox(), Rect{});
}

INSTANTIATE_TEST_SUITE_P(Steps, ItemVanish, testing::Values(VanishCase{false, 10}, VanishCase{true, 9}),
                         [](const testing::TestParamInfo<VanishCase>& info) {
                             return info.param.fast ? "fast" : "slow";
                         });

TEST_F(ItemTest, AHoveredItemVanishesAsItsStillPictureNotAsTheWholeStrip) {
    Item* item = addItem(addTile(2, 3));
    mouse() = Point{390, 270};
    step();
    ASSERT_EQ(item->getTexture(), item->getAnimatedCopy());
    item->startVanish(false);
    // One frame of delay and three of shrinking give scale 0.7375, about 47 px. The mouse stays on
    // the item throughout, so hover must not bring the 512 px strip back while it vanishes.
    step(4);
    EXPECT_EQ(item->getTexture(), item->getStaticCopy());
    EXPECT_LT(item->getRect(false).w, 64);
    draw();
    // Drawn about the item's centre (395, 280), red, a little over 40 px.
    const Rect ink = canvas_.inkBox();
    EXPECT_NEAR(ink.x + ink.w / 2, 395, 1);
    EXPECT_NEAR(ink.y + ink.h / 2, 280, 1);
    EXPECT_LT(ink.w, 64);
    EXPECT_EQ(canvas_.rgb(395, 280), kStill & 0xFFFFFF);
}

TEST_F(ItemTest, AnArmedItemKeepsItsBombThroughHoverHintAndMoves) {
    Tile* a = addTile(2, 3);
    Item* item = addItem(a);
    item->arm();
    EXPECT_TRUE(item->isArmed());
    EXPECT_EQ(item->getTexture(), item->getBombCopy());
    mouse() = Point{390, 270};
    step();
    EXPECT_EQ(item->getTexture(), item->getBombCopy());
    mouse() = Point{0, 0};
    item->startHint();
    EXPECT_EQ(item->getTexture(), item->getBombCopy());
    EXPECT_NEAR(framesWhile(item, Item::kHint), 250, 1);
    EXPECT_EQ(item->getTexture(), item->getBombCopy());
    item->startSwapMove(addTile(3, 3));
    step(7);
    EXPECT_TRUE(item->isIdle());
    EXPECT_EQ(item->getTexture(), item->getBombCopy());
    draw();
    // The item now covers x 421 to 484, so this point is on its new cell.
    EXPECT_EQ(canvas_.rgb(450, 270), kBomb & 0xFFFFFF);
    // Disarmed, the bomb stays until the next change of picture.
    item->disarm();
    // Asking for the animated picture is not such a change: it leaves the bomb showing even on a
    // disarmed item. Asking for the still one replaces it.
    item->showAnimatedTexture();
    EXPECT_EQ(item->getTexture(), item->getBombCopy());
    item->showStaticTexture();
    EXPECT_EQ(item->getTexture(), item->getStaticCopy());
}

TEST_F(ItemTest, EachItemDrawsItsOwnAlphaOverTheSharedPixels) {
    Item* one = addItem(addTile(0, 0));
    Item* two = addItem(addTile(2, 0));
    for (Item* item : {one, two}) {
        for (xuiTexture* copy : {item->getStaticCopy(), item->getAnimatedCopy(), item->getBombCopy()}) {
            ASSERT_NE(copy->getSurface(), nullptr);
        }
        // Each copy has a surface of its own, which holds its alpha, but points at the source's
        // pixels.
        EXPECT_EQ(item->getStaticCopy()->getSurface()->pixels, still_->getSurface()->pixels);
        EXPECT_EQ(item->getAnimatedCopy()->getSurface()->pixels, animated_->getSurface()->pixels);
        EXPECT_EQ(item->getBombCopy()->getSurface()->pixels, bomb_->getSurface()->pixels);
        EXPECT_NE(item->getStaticCopy()->getSurface(), still_->getSurface());
    }
    one->setAlpha(0.5f);
    // 0.5 * 255 is 127.5, truncated to 127.
    EXPECT_EQ(one->getStaticCopy()->getSurface()->alpha, 127);
    EXPECT_EQ(two->getStaticCopy()->getSurface()->alpha, 255);
    EXPECT_EQ(still_->getSurface()->alpha, 255);
    // A pixel written in the source shows in every copy.
    *canvas::pixelAt(*still_, 30, 30) = 0xFF123456;
    draw();
    EXPECT_NEAR(canvas_.red(247 + 30, 74 + 30), 0x12 / 2, 1);  // half over black
    EXPECT_NEAR(canvas_.green(247 + 30, 74 + 30), 0x34 / 2, 1);
    EXPECT_NEAR(canvas_.blue(247 + 30, 74 + 30), 0x56 / 2, 1);
    EXPECT_EQ(canvas_.rgb(363 + 30, 74 + 30), 0x123456u);
}

TEST_F(ItemTest, CopiesOutliveTheirSourceAndEveryMadeSurfaceIsFreed) {
    SurfaceCounter counter;
    // Counted after the stage has made its own pictures, so only what this test makes can change
    // the number.
    const int before = counter.live();
    {
        auto still = solid(64, 64, 0xFF00FFFF);
        auto animated = solid(512, 64, 0xFF00FFFF);
        auto bomb = solid(64, 64, 0xFF00FFFF);
        auto clearedOver = solid(kCell, kCell, kClearedFace);
        Tile* tile = addTile(0, 0);
        tile->setClearedFace(clearedOver.get());
        auto* item = items_->addChild(std::make_unique<Item>(still.get(), animated.get(), bomb.get()));
        item->setFrameSize(64, 64);
        item->setRect(100, 100, 64, 64, false);
        // Four sources, the item's three copies and the tile's one cleared face. addTile had
        // already given the tile a copy of the stage's picture; the new face replaces that copy,
        // so it does not add a second.
        EXPECT_EQ(counter.live(), before + 4 + 3 + 1);
        // The level's pictures go first (the document before the board's items).
        still.reset();
        animated.reset();
        bomb.reset();
        clearedOver.reset();
        EXPECT_TRUE(item->hitTest(130, 130, false));  // reads the shared pixels
        EXPECT_EQ(tile->getClearedFace()->getPixelAlpha(1, 1), 255);
        draw();
        EXPECT_EQ(canvas_.rgb(130, 130), 0x00FFFFu);
        item->startVanish(true);
        step(4);  // scaled copies made and replaced
        draw();
        // The centre of the item, which stays covered however far it has shrunk.
        EXPECT_EQ(canvas_.rgb(132, 132), 0x00FFFFu);
        // The document outlives this block, so both nodes must leave it here for their copies to
        // be gone at the count below.
        takeFromParent(item);
        takeFromParent(tile);
    }
    EXPECT_EQ(counter.live(), before);
}

TEST_F(ItemTest, PicturesWithoutSurfacesGiveCopiesWithoutSurfaces) {
    xuiTexture empty;
    // A texture without a surface and a null texture are treated alike: the copy exists in both
    // cases and only its surface is null.
    Item item(&empty, nullptr, &empty);
    EXPECT_EQ(item.getStaticCopy()->getSurface(), nullptr);
    EXPECT_EQ(item.getAnimatedCopy()->getSurface(), nullptr);
    item.startHint();
    item.startVanish(false);
    // The item is in no document, so it is updated by hand. The first update is the delay, the
    // second shrinks with no picture to scale.
    item.update(kFrame);
    item.update(kFrame);
    EXPECT_EQ(item.getState(), Item::kVanishing);
}

TEST_F(ItemTest, ItemAndTileForgetEachOtherWhicheverGoesFirst) {
    Tile* tile = addTile(0, 0);
    Item* item = addItem(tile);
    takeFromParent(item);
    EXPECT_EQ(tile->getItem(), nullptr);
    // The tile forgot the first item, so it can take another; now the tile goes first and the item
    // must drop its link.
    Item* other = addItem(tile);
    takeFromParent(tile);
    EXPECT_EQ(other->getTile(), nullptr);
}

}  // namespace
}  // namespace lum::matchthree_test
