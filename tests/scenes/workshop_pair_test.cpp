// The workshop's interactive pair played through the real scene: the oil can
// picked up and dragged with the hand cursor, dropped away from the squeaky
// gear it flies home, dropped on the gear it oils it and strikes the line.
#include <gtest/gtest.h>

#include "controls/xuiCursor.h"
#include "harbour_stage.h"
#include "scenes/kaInteractiveSet.h"
#include "scenes/kaInteractiveStartItem.h"

namespace {

using namespace lum;
using scenes_test::HarbourStage;

// Each test gets a freshly built fixture and so its own started scene: a can oiled in one test
// cannot leak into the other. The tests drive only the pointer and then read the result back from
// the nodes kept here, which belong to the scene.
class WorkshopPair : public HarbourStage {
protected:
    void SetUp() override {
        HarbourStage::SetUp();
        ASSERT_TRUE(startScene(L"workshop"));
        // The list can hold other kinds of set, so the cast picks out the interactive one. With
        // several, the last would win.
        for (kaEyeSpySet* set : area().getList()->getSlots()) {
            if (auto* pair = dynamic_cast<kaInteractiveSet*>(set)) line = pair;
        }
        ASSERT_NE(line, nullptr) << "the pair's line is listed from the start";
        ASSERT_EQ(line->getPieceCount(), 1);
        oilCan = dynamic_cast<kaInteractiveStartItem*>(line->getPiece(0));
        ASSERT_NE(oilCan, nullptr);
        gear = oilCan->getEndItem();
        ASSERT_NE(gear, nullptr);
        // Rect and parent are noted before any input, as the reference for the flight home.
        home = oilCan->getRect(false);
        objects = oilCan->getParent();
    }
    const std::wstring& cursorShape() { return app().getCursor()->getShapeName(); }
    // Picks the can up and drags it, button held, to (x, y) in a few moves.
    void dragCanTo(int x, int y) {
        // Taken once before the press: the can moves with the drag, so a centre read again inside
        // the loop would add the distance covered twice.
        const Point from = centreOf(oilCan);
        game.press(from.x, from.y);
        game.step();
        // Multiplying before dividing makes the last move land exactly on the target: from 100 to
        // 300 the moves are 150, 200, 250, 300.
        for (int i = 1; i <= 4; ++i) {
            game.drag(from.x + (x - from.x) * i / 4, from.y + (y - from.y) * i / 4);
            game.step();
        }
        // Letting go does not drop the can. Both tests find it still carried afterwards, and a
        // separate click drops it.
        game.release(x, y);
        game.step();
    }

    kaInteractiveSet* line = nullptr;
    kaInteractiveStartItem* oilCan = nullptr;
    kaInteractiveEndItem* gear = nullptr;
    Rect home;
    xuiNode* objects = nullptr;
};

TEST_F(WorkshopPair, TheOilCanDroppedOnTheGearOilsItAndStrikesTheLine) {
    ASSERT_EQ(gear->getName(), L"end30");
    EXPECT_FALSE(gear->hasFlags(kNodeShownBits)) << "the oiled gear waits hidden";
    const Point mark = centreOf(gear);

    dragCanTo(mark.x, mark.y);
    ASSERT_EQ(oilCan->getItemState(), kaInteractiveItem::kCarried);
    // The can was gripped at its centre, so its centre must now lie exactly under the pointer.
    EXPECT_EQ(centreOf(oilCan).x, mark.x);
    EXPECT_EQ(centreOf(oilCan).y, mark.y);
    EXPECT_EQ(cursorShape(), L"hand");
    EXPECT_EQ(line->getLineState(), kaInteractiveSet::kPulsing);

    game.click(mark.x, mark.y);
    EXPECT_TRUE(oilCan->isFound());
    ASSERT_TRUE(game.runUntil([this] { return oilCan->getItemState() == kaInteractiveItem::kDone; }, 25,
                              "the can fading into the gear"));
    EXPECT_TRUE(gear->hasFlags(kNodeShownBits));
    EXPECT_FLOAT_EQ(gear->getAlpha(), 1.0f);
    EXPECT_TRUE(game.runUntil([this] { return line->isCleared(); }, 50, "the pair's line struck"));
    EXPECT_EQ(profile.pickedobjectslevels, 1);
    EXPECT_EQ(cursorShape(), L"arrow");
}

TEST_F(WorkshopPair, DroppedAwayFromTheGearTheCanFliesHome) {
    const Point away{300, 250};
    // Guards the premise: a point inside the gear would make this a hit.
    ASSERT_FALSE(gear->getRect(true).contains(away.x, away.y));
    dragCanTo(away.x, away.y);
    ASSERT_EQ(oilCan->getItemState(), kaInteractiveItem::kCarried);
    EXPECT_EQ(cursorShape(), L"hand");

    game.click(away.x, away.y);
    EXPECT_EQ(oilCan->getItemState(), kaInteractiveItem::kFlyingBack);
    EXPECT_TRUE(game.runUntil([this] { return oilCan->getItemState() == kaInteractiveItem::kInPlace; }, 15,
                              "the can flying home"));
    // Both are compared, since an equal rect under another parent could be another place on the
    // screen.
    EXPECT_EQ(oilCan->getRect(false), home);
    EXPECT_EQ(oilCan->getParent(), objects);
    EXPECT_FALSE(oilCan->isFound());
    EXPECT_FALSE(gear->hasFlags(kNodeShownBits));
    EXPECT_FALSE(line->isCleared());
    EXPECT_FLOAT_EQ(line->getAlpha(), 1.0f);
    EXPECT_EQ(profile.pickedobjectslevels, 0);
    // At rest under the pointer it is no longer carried: the arrow.
    game.move(centreOf(oilCan).x, centreOf(oilCan).y);
    game.step();
    EXPECT_EQ(cursorShape(), L"arrow");
}

}  // namespace
