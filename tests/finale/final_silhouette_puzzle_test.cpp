// The final silhouette puzzle on a page built in code: the box's layout and
// arrows, objects carried onto their silhouettes or flying back, the stage
// ending at eight, and the objects going home when the stage unloads.
#include <gtest/gtest.h>

#include <algorithm>

#include "final_puzzle_stage.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzle.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzleObject.h"

namespace lum::finale_test {
namespace {

using Object = kaFinalSilhouettePuzzleObject;

// Eight objects start under the level's objects container. Their parent shows where they are: the
// box after start(), the puzzle while carried, and the objects container again after
// resetObjects().
class SilhouetteStage : public PuzzleStage {
protected:
    SilhouetteStage() {
        puzzle_ = add<kaFinalSilhouettePuzzle>(page_, L"finalsilhouettepuzzle", Rect{0, 0, 800, 600});
        puzzle_->setHost(&host_);
        box_ = addBox(puzzle_, L"finalsilhouettepuzzlescrollitembox");
        level_ = container(puzzle_, L"finalsilhouettepuzzlelevel");
        objects_ = container(level_, L"objects");
        for (int k = 0; k < 8; ++k) {
            // The silhouettes step 90 px across and 20 px down, from (40, 100) to (670, 240), so
            // they neither overlap nor reach the box at y 473.
            xuiImage* placed = addPlaced(level_, L"fsp", Rect{40 + 90 * k, 100 + 20 * k, 60, 60});
            objectList_.push_back(addObject<Object>(objects_, L"fso", true, placed));
        }
        use_ = add<xuiUse>(level_, L"usecontrol", Rect{});
        panel_ = add<xuiContainer>(page_, L"panel", Rect{0, 0, 800, 40});
        addArrows(puzzle_, box_);
    }
    // Counts by parent, so an object that the box merely lists but does not hold in the tree is
    // not counted.
    int inBox() const {
        return static_cast<int>(std::count_if(objectList_.begin(), objectList_.end(),
                                              [this](Object* o) { return o->getParent() == box_; }));
    }

    kaFinalSilhouettePuzzle* puzzle_;
    kaFinalPuzzleScrollItemBox* box_;
    xuiContainer* level_;
    xuiContainer* objects_;
    xuiUse* use_;
    xuiContainer* panel_;
    std::vector<Object*> objectList_;
};

TEST_F(SilhouetteStage, StartPutsEveryObjectInTheBoxAndShowsFiveByTheWidest) {
    puzzle_->start(panel_);
    EXPECT_EQ(use_->getTarget(), panel_);
    EXPECT_EQ(box_->getOwner(), puzzle_);
    EXPECT_EQ(inBox(), 8);
    // The objects are moved, not copied: their old container is left empty.
    EXPECT_EQ(objects_->getChildCount(), 0);
    EXPECT_EQ(box_->getWidest(), 140);
    ASSERT_EQ(box_->getVisible().size(), 5u);
    // step = 640 / 5: each object centred in its 128 px cell after the 80 px arrow room.
    const Rect first = box_->getVisible()[0]->getRect(false);
    EXPECT_EQ(first.w, 49);
    // The cell has 79 px to spare, halved to 39 in whole numbers, so the first object stands at x
    // 119.
    EXPECT_EQ(first.x, 80 + (128 - 49) / 2);
    // The slot is kept in page coordinates while the object's own rectangle is relative to the
    // box, so the two differ by the box's y, 473.
    EXPECT_EQ(box_->getVisible()[0]->getSlotRect().y, first.y + kBoxY);
    for (Object* o : objectList_) {
        EXPECT_EQ(o->getState(), kaFinalPuzzleObject::kInBox);
        EXPECT_FLOAT_EQ(o->getScaleX(), kaFinalPuzzleScrollItemBox::kItemScale);
    }
    EXPECT_EQ(left_->getState(), kButtonDisabled);
    EXPECT_NE(right_->getState(), kButtonDisabled);
}

TEST_F(SilhouetteStage, ArrowsScrollByOneItemAndStopAtEitherEnd) {
    puzzle_->start(panel_);
    // With eight objects and five visible, the first visible index runs from 0 to 3, so three
    // scrolls reach the end and the fourth below changes nothing.
    for (int i = 1; i <= 3; ++i) {
        puzzle_->scrollRight();
        EXPECT_EQ(box_->getFirstVisible(), i);
    }
    EXPECT_EQ(right_->getState(), kButtonDisabled);
    EXPECT_NE(left_->getState(), kButtonDisabled);
    puzzle_->scrollRight();
    EXPECT_EQ(box_->getFirstVisible(), 3);
    // Two more presses than needed, to show that scrolling stops at 0.
    for (int i = 0; i < 5; ++i) puzzle_->scrollLeft();
    EXPECT_EQ(box_->getFirstVisible(), 0);
    EXPECT_EQ(left_->getState(), kButtonDisabled);
    EXPECT_NE(right_->getState(), kButtonDisabled);
}

TEST_F(SilhouetteStage, ADropElsewhereFliesBackToItsSlotAndTheBoxWaitsMeanwhile) {
    puzzle_->start(panel_);
    kaFinalPuzzleObject* object = box_->getVisible()[1];
    // Noted before the object is taken, to compare with where it lands.
    const Rect slot = object->getSlotRect();
    const Point from = centre(object);
    ASSERT_TRUE(press(from.x, from.y));
    EXPECT_EQ(object->getParent(), puzzle_);
    EXPECT_TRUE(box_->isBusy());
    // The box takes nothing while one is carried.
    const Point other = centre(box_->getVisible()[2]);
    moveTo(400, 300);
    // It keeps the box's scale and centres by the picture it draws.
    EXPECT_EQ(object->getRect(false).x, 400 - object->getImageWidth() / 2);
    // The drag picture is 60 px wide, so a smaller width shows that the box's scale is still
    // applied.
    EXPECT_LT(object->getImageWidth(), 60);
    // No silhouette covers (400, 300). The press is consumed even so, and starts the flight back.
    EXPECT_TRUE(press(400, 300));
    EXPECT_EQ(object->getState(), kaFinalPuzzleObject::kFlyingBack);
    // The object is still in the air, so the box refuses a press on another one.
    EXPECT_FALSE(press(other.x, other.y));
    step(7);
    EXPECT_EQ(object->getState(), kaFinalPuzzleObject::kInBox);
    EXPECT_EQ(object->getParent(), box_);
    // Back at its old index, not added at the end of the row.
    EXPECT_EQ(box_->indexOf(object), 1);
    EXPECT_EQ(object->getRect(false).x, slot.x);
    // The slot's page y becomes the box's own by taking off 473.
    EXPECT_EQ(object->getRect(false).y, slot.y - kBoxY);
    EXPECT_FALSE(box_->isBusy());
    EXPECT_FALSE(object->isPlaced());
}

TEST_F(SilhouetteStage, EightPlacedInAnyOrderEndTheStageOnce) {
    puzzle_->start(panel_);
    int placed = 0;
    while (!box_->getVisible().empty()) {
        // From the right end of the row, so the row shifts as it empties.
        kaFinalPuzzleObject* object = box_->getVisible().back();
        carryHome(object);
        ++placed;
        EXPECT_TRUE(object->isPlaced());
        EXPECT_FALSE(object->hasFlags(kNodeRender));
        EXPECT_TRUE(object->getPlacedImage()->hasFlags(kNodeRender));
        EXPECT_EQ(puzzle_->placedObjects(), placed);
        // Not checked after the eighth: carryHome() steps ten frames itself, and the stage may end
        // within them.
        if (placed < 8) {
            EXPECT_EQ(host_.stage1, 0);
        }
        // Ends the loop if a placed object keeps turning up in the box.
        ASSERT_LE(placed, 8);
    }
    EXPECT_EQ(placed, 8);
    step(2);
    EXPECT_EQ(host_.stage1, 1);
    EXPECT_EQ(puzzle_->getPlacingStep(), kaFinalSilhouettePuzzle::kDone);
}

// One object is placed, one carried and six are in the box when the reset comes; all eight must
// return to the level's container and lose their placed mark.
TEST_F(SilhouetteStage, UnloadingWhileCarryingSendsEveryObjectHome) {
    puzzle_->start(panel_);
    carryHome(box_->getVisible()[0]);
    kaFinalPuzzleObject* carried = box_->getVisible()[0];
    const Point from = centre(carried);
    ASSERT_TRUE(press(from.x, from.y));
    ASSERT_EQ(carried->getParent(), puzzle_);
    puzzle_->resetObjects();
    EXPECT_EQ(objects_->getChildCount(), 8);
    EXPECT_EQ(box_->getChildCount(), 0);
    EXPECT_TRUE(box_->getVisible().empty());
    EXPECT_FALSE(box_->isBusy());
    for (Object* o : objectList_) EXPECT_FALSE(o->isPlaced());
    // The level leaves; the box and the puzzle keep nothing of it.
    level_->removeAllChildren();
    step(3);
    box_->layout();
    // Scrolling has to cope with an empty box as well.
    puzzle_->scrollRight();
    EXPECT_FALSE(press(400, 520));
}

// The object answers to 150 and the puzzle to 149, but not to 147 or 146, the kinds of the plain
// final puzzle's object and puzzle. Code that asks for those kinds will not match these classes.
TEST(FinalSilhouetteObject, KindsAndItsOwnPickUp) {
    Object object;
    EXPECT_EQ(object.getTypeId(), 150);
    for (int kind = 0; kind <= 192; ++kind)
        EXPECT_EQ(object.isKindOf(kind), kind == 150 || kind == kNodeImage || kind == kNodeControl) << kind;
    kaFinalSilhouettePuzzle puzzle;
    for (int kind = 0; kind <= 192; ++kind)
        EXPECT_EQ(puzzle.isKindOf(kind), kind == 149 || kind == kNodeContainer || kind == kNodeControl) << kind;
}

}  // namespace
}  // namespace lum::finale_test
