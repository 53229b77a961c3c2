// The final puzzle on a page built in code as finalpuzzle.msl holds it:
// stage 2 placed by drags (the motor after the propeller, nine to finish),
// stage 3's dials, needle, switches and throttle to the mission end, the
// resume at stage 3, and the stage unloading while an object is carried.
#include <gtest/gtest.h>

#include <algorithm>

#include "application/kaScore.h"
#include "controls/xuiCursor.h"
#include "final_puzzle_stage.h"

namespace lum::finale_test {
namespace {

using Object = kaFinalPuzzleObject;

// Tests index items_ in this order and rely on the propeller being 0 and the gas 1.
const wchar_t* const kItems[] = {L"propeller", L"gas", L"wing", L"rudder", L"compass", L"lamp", L"anchor", L"basket"};
const wchar_t* const kFaces[] = {L"dialdown", L"dialleft", L"dialup", L"dialright"};

// Builds both stages under one puzzle, each hidden until a test starts it. The document owns the
// nodes through the tree; the members here are plain pointers into it. The panel hangs under the
// page, outside the puzzle, and is what each stage's use control has to be pointed at.
class FinalPuzzleStage : public PuzzleStage {
protected:
    FinalPuzzleStage() {
        puzzle_ = add<kaFinalPuzzle>(page_, L"finalpuzzle", Rect{0, 0, 800, 600});
        puzzle_->setHost(&host_);
        box_ = addBox(puzzle_, L"finalpuzzlescrollitembox");
        stages_ = container(puzzle_, L"finalpuzzlestages");
        buildStage2();
        buildStage3();
        panel_ = add<xuiContainer>(page_, L"panel", Rect{0, 0, 800, 40});
        addArrows(puzzle_, box_);
    }
    void buildStage2() {
        stage2_ = container(stages_, L"stage2");
        // Only the traverse flag is left, so the stage starts hidden and startStage2() has to show
        // it.
        stage2_->setFlags(kNodeTraverse);
        // The cradle is the one placed picture visible from the start; it has to disappear when
        // the motor becomes available.
        cradle_ = addPlaced(stage2_, L"placed_motor1", Rect{300, 200, 80, 60});
        cradle_->show();
        xuiContainer* objects = container(stage2_, L"objects");
        std::vector<xuiImage*> placed;
        // Places stand 95 px apart and are 60 px wide, from x 20 to x 685, so no two overlap and a
        // drop at one centre can only mean that place.
        for (int i = 0; i < 8; ++i) placed.push_back(addPlaced(stage2_, L"placed", Rect{20 + 95 * i, 80, 60, 60}));
        for (int i = 0; i < 8; ++i) items_.push_back(addObject<Object>(objects, kItems[i], true, placed[i], 100));
        // A second place for the gas. It begins with the one from the row above and is switched to
        // this one once the motor is placed.
        gasOnMotor_ = addPlaced(stage2_, L"placed_gas2", Rect{400, 300, 60, 60});
        motorPlace_ = addPlaced(stage2_, L"placed_motor", Rect{600, 300, 60, 60});
        // The motor is not an item and sits directly under the stage instead of in the objects
        // container, so the box ends up with eight children, not nine.
        motor_ = addObject<Object>(stage2_, L"motor", false, motorPlace_);
        motor_->setRect(100, 300, 60, 60, false);
        // Hidden until the propeller is placed, which makes it visible and clickable.
        motor_->setFlags(kNodeTraverse);
        use2_ = add<xuiUse>(stage2_, L"usecontrol", Rect{});
    }
    void buildStage3() {
        stage3_ = container(stages_, L"stage3");
        stage3_->setFlags(kNodeTraverse);
        for (int d = 0; d < 5; ++d) {
            xuiContainer* dial = container(stage3_, (L"dial" + std::to_wstring(d + 1)).c_str());
            for (const wchar_t* face : kFaces) {
                Object* o = addObject<Object>(dial, face, false, nullptr);
                // The four faces of a dial lie on the same spot, with 120 px between dials, so a
                // press there is meant for whichever face is shown.
                o->setPositionXY(100 + 120 * d, 350);
            }
        }
        switches_ = container(stage3_, L"switches");
        for (int i = 0; i < 4; ++i) {
            Object* s = addObject<Object>(switches_, L"switch", false, nullptr);
            s->setRect(100 + 80 * i, 450, 40, 60, false);
        }
        needle_ = add<xuiImage>(stage3_, L"needle", Rect{462, 261, 10, 90});
        needle_->setTexture(picture(10, 90));
        throttle_ = add<xuiImage>(stage3_, L"finalethrottle", Rect{600, 100, 40, 40});
        throttle_->setTexture(picture(120, 40));
        // The 120 px wide picture is cut into frames of 40 px, which gives the throttle three
        // frames to play.
        throttle_->setFrameSize(40, 40);
        light_ = addPlaced(stage3_, L"greenlight", Rect{700, 100, 40, 40});
        use3_ = add<xuiUse>(stage3_, L"usecontrol", Rect{});
    }
    Object* face(int dial, int f) { return dynamic_cast<Object*>(puzzle_->getDialContainer(dial)->getChild(f)); }
    // Turns a dial by left presses until it shows the face.
    void turnTo(int dial, int target) {
        // Four presses go once round the four faces, so a dial that does not turn ends the loop
        // and fails the check below instead of hanging. The face's centre is looked up before each
        // press because a press changes which face is shown. A failed ASSERT leaves only this
        // helper, not the calling test.
        for (int i = 0; i < 4 && puzzle_->getDial(dial).shown != target; ++i) {
            const Point p = centre(puzzle_->shownFace(dial));
            ASSERT_TRUE(press(p.x, p.y));
        }
        ASSERT_EQ(puzzle_->getDial(dial).shown, target);
    }
    void switchAllOn() {
        for (int i = 0; i < switches_->getChildCount(); ++i) {
            const Point p = centre(switches_->getChild(i));
            ASSERT_TRUE(press(p.x, p.y));
        }
    }
    kaFinalPuzzle* puzzle_;
    kaFinalPuzzleScrollItemBox* box_;
    xuiContainer* stages_;
    xuiContainer* stage2_;
    xuiContainer* stage3_;
    xuiContainer* switches_;
    xuiContainer* panel_;
    xuiImage* cradle_;
    xuiImage* gasOnMotor_;
    xuiImage* motorPlace_;
    xuiImage* needle_;
    xuiImage* throttle_;
    xuiImage* light_;
    xuiUse* use2_;
    xuiUse* use3_;
    Object* motor_;
    std::vector<Object*> items_;
};

// Starting stage 2 moves the eight items into the box and finds the propeller and the gas. The
// motor stays null, since it only comes into play after the propeller is placed.
TEST_F(FinalPuzzleStage, Stage2ShowsItsPanelAndEveryItemWaitsInTheBox) {
    puzzle_->startStage2(panel_);
    EXPECT_TRUE(stage2_->hasFlags(kNodeShownBits));
    EXPECT_EQ(use2_->getTarget(), panel_);
    EXPECT_EQ(box_->getOwner(), puzzle_);
    EXPECT_EQ(box_->getChildCount(), 8);
    EXPECT_EQ(puzzle_->getPropeller(), items_[0]);
    EXPECT_EQ(puzzle_->getGas(), items_[1]);
    EXPECT_EQ(puzzle_->getMotor(), nullptr);
    EXPECT_EQ(puzzle_->getStage(), kaFinalPuzzle::kStage2);
}

TEST_F(FinalPuzzleStage, ThePropellerBringsTheMotorAndNinePlacedEndTheStageOnce) {
    puzzle_->startStage2(panel_);
    carryHome(items_[0]);
    ASSERT_EQ(puzzle_->getMotor(), motor_);
    EXPECT_EQ(motor_->getState(), Object::kClickable);
    EXPECT_TRUE(motor_->hasFlags(kNodeRender));
    EXPECT_FALSE(cradle_->hasFlags(kNodeRender));
    // The propeller's own placed picture is hidden as well as the cradle, now that the motor is on
    // view.
    EXPECT_FALSE(items_[0]->getPlacedImage()->hasFlags(kNodeRender));
    // The motor dropped elsewhere flies back and can be taken again.
    const Point m = centre(motor_);
    ASSERT_TRUE(press(m.x, m.y));
    moveTo(700, 100);
    ASSERT_TRUE(press(700, 100));
    // Eight frames of 40 ms, 0.32 s, are enough for the flight back to x 100, where buildStage2()
    // put the motor.
    step(8);
    EXPECT_EQ(motor_->getState(), Object::kClickable);
    EXPECT_EQ(motor_->getRect(false).x, 100);
    const Point again = centre(motor_);
    ASSERT_TRUE(press(again.x, again.y));
    const Point to = centre(motorPlace_);
    moveTo(to.x, to.y);
    ASSERT_TRUE(press(to.x, to.y));
    step(10);
    EXPECT_TRUE(motor_->isPlaced());
    // The gas now goes onto the motor.
    EXPECT_EQ(items_[1]->getPlacedImage(), gasOnMotor_);
    // The propeller and the motor are already home, so these seven bring the count to nine. The
    // check runs before each drop: at i = 7 eight are placed and the host must still have heard
    // nothing.
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(host_.stage2, 0);
        carryHome(items_[i]);
    }
    EXPECT_EQ(host_.stage2, 1);
    EXPECT_FALSE(stage2_->hasFlags(kNodeRender));
    // Further frames must not report the finished stage a second time.
    step(5);
    EXPECT_EQ(host_.stage2, 1);
}

// The press goes straight to the object's handleEvent() and not through press(), whose result says
// only that something in the document consumed it.
TEST_F(FinalPuzzleStage, AGoodDropIsTheObjectsOwnPressNotAMissOfTheBox) {
    puzzle_->startStage2(panel_);
    Object* item = items_[2];
    const Point from = centre(item);
    ASSERT_TRUE(press(from.x, from.y));
    const Point to = centre(item->getPlacedImage());
    moveTo(to.x, to.y);
    // Consumed by the held object before the box, which would call it a miss.
    EXPECT_TRUE(item->handleEvent([&] {
        InputEvent e;
        e.type = kInputButtonDown;
        e.button.button = 1;
        e.button.x = static_cast<int16_t>(to.x);
        e.button.y = static_cast<int16_t>(to.y);
        return e;
    }()));
    // No frame has been stepped since the drop, so the object is still on its way into place.
    EXPECT_EQ(item->getState(), Object::kBeingPlaced);
}

// Checks rules rather than fixed numbers, so it holds for whatever values a start hands out. Each
// dial's target is a face from 1 to 3 worth twice its number, so target 3 is worth 6. The other
// two nonzero faces take 2 to 7 but never the target's value, which leaves a single right face.
TEST_F(FinalPuzzleStage, DialTargetsAndFacesFollowTheirRule) {
    for (int round = 0; round < 20; ++round) {
        puzzle_->startStage3(panel_);
        for (int d = 0; d < 5; ++d) {
            const kaFinalPuzzle::Dial& dial = puzzle_->getDial(d);
            ASSERT_GE(dial.target, 1);
            ASSERT_LE(dial.target, 3);
            EXPECT_EQ(dial.values[0], 0);
            EXPECT_EQ(dial.values[dial.target], 2 * dial.target);
            for (int f = 1; f < 4; ++f) {
                EXPECT_GE(dial.values[f], 2);
                EXPECT_LE(dial.values[f], 7);
                if (f != dial.target) {
                    EXPECT_NE(dial.values[f], 2 * dial.target);
                }
            }
            // Every dial starts at face 0, and since no target is 0, none is right at the start.
            EXPECT_EQ(dial.shown, 0);
        }
    }
}

TEST_F(FinalPuzzleStage, TheNeedleShowsSixDegreesAUnitAndAllRightLightsTheGreenLight) {
    puzzle_->startStage3(panel_);
    EXPECT_EQ(use3_->getTarget(), panel_);
    EXPECT_FLOAT_EQ(needle_->getAngle(), 0.0f);
    // A left press turns to the next face, a right press back.
    const Point p = centre(puzzle_->shownFace(0));
    ASSERT_TRUE(press(p.x, p.y));
    EXPECT_EQ(puzzle_->getDial(0).shown, 1);
    const Point q = centre(puzzle_->shownFace(0));
    // Button 4 turns back. From face 1 the first press gives 0 and the second wraps round to 3.
    ASSERT_TRUE(press(q.x, q.y, 4));
    ASSERT_TRUE(press(q.x, q.y, 4));
    EXPECT_EQ(puzzle_->getDial(0).shown, 3);
    // A total of 5, for example, turns the needle to -30 degrees.
    EXPECT_FLOAT_EQ(needle_->getAngle(), -6.0f * puzzle_->getDialTotal());
    for (int d = 0; d < 4; ++d) turnTo(d, puzzle_->getDial(d).target);
    // Right dials stay clickable until all five are right.
    EXPECT_EQ(puzzle_->shownFace(0)->getState(), Object::kAvailable);
    EXPECT_FALSE(light_->hasFlags(kNodeRender));
    turnTo(4, puzzle_->getDial(4).target);
    // With all five right the angle is expected to be -90, whichever targets this start chose.
    EXPECT_FLOAT_EQ(needle_->getAngle(), -90.0f);
    EXPECT_TRUE(light_->hasFlags(kNodeRender));
    // Once all are right the faces are fixed, so the solved dials can no longer be turned.
    for (int d = 0; d < 5; ++d) EXPECT_EQ(puzzle_->shownFace(d)->getState(), Object::kFixed);
    // Turned about its centre: the rectangle is the turned picture's.
    EXPECT_EQ(needle_->getRect(false).w, needle_->getImageWidth());
}

// Follows the end of stage 3 through its steps. Right dials alone keep the puzzle playing; adding
// the switches starts the ending, then comes the throttle, then the host's stage 3 call with the
// score, and the mission end only after the dialog is closed.
TEST_F(FinalPuzzleStage, SwitchesAndDialsRightRunTheThrottleToTheMissionEnd) {
    kaScore score;
    score.setConstant(ScoreConstant::FinalePuzzle, 5000);
    score.setScore(100);
    puzzle_->setScorekeeper(&score);
    puzzle_->startStage3(panel_);
    for (int d = 0; d < 5; ++d) turnTo(d, puzzle_->getDial(d).target);
    step(3);
    EXPECT_EQ(puzzle_->getStep(), kaFinalPuzzle::kPlaying);
    switchAllOn();
    EXPECT_TRUE(puzzle_->allSwitchesOn());
    step(1);
    EXPECT_EQ(puzzle_->getStep(), kaFinalPuzzle::kAllRight);
    // The puzzle stops taking events here, so nothing can be changed while the ending runs.
    EXPECT_FALSE(puzzle_->hasFlags(kNodeEvents));
    // 26 frames of 40 ms are 1.04 s, after which the throttle's single run has begun.
    step(26);
    EXPECT_EQ(throttle_->getPlayType(), kPlaySingleShot);
    step(10);
    EXPECT_EQ(host_.stage3, 1);
    // The 100 set above plus the 5000 set for the finale puzzle.
    EXPECT_EQ(score.getScore(), 5100);
    step(5);
    // The host's dialog flag is still true, and the mission must not end until it is cleared.
    EXPECT_EQ(host_.endMission, 0);
    host_.stage3DialogOpen = false;
    step(5);
    EXPECT_EQ(host_.endMission, 1);
    EXPECT_EQ(puzzle_->getStep(), kaFinalPuzzle::kEnded);
}

// Stage 3 is started with no stage 2 before it, so the box's owner and the panel cannot be left
// over from an earlier start.
TEST_F(FinalPuzzleStage, AStage3ResumeStillGivesTheBoxItsOwnerAndThePanel) {
    puzzle_->startStage3(panel_);
    EXPECT_EQ(box_->getOwner(), puzzle_);
    EXPECT_EQ(use3_->getTarget(), panel_);
    EXPECT_FALSE(stage2_->hasFlags(kNodeRender));
    // A press on nothing in stage 3 is the puzzle's to judge, not the box's.
    EXPECT_FALSE(press(50, 50));
}

TEST_F(FinalPuzzleStage, Stage3WithoutNeedleLightOrThrottleStillEnds) {
    // The nodes are taken out before startStage3(), so the puzzle finds none of them. The
    // fixture's own pointers to them are not used afterwards. The casts give the braced list one
    // common type, which the loop needs.
    for (xuiControl* named :
         {static_cast<xuiControl*>(needle_), static_cast<xuiControl*>(throttle_), static_cast<xuiControl*>(light_)})
        stage3_->removeChild(named);
    puzzle_->startStage3(panel_);
    EXPECT_EQ(puzzle_->getNeedle(), nullptr);
    EXPECT_EQ(puzzle_->getThrottle(), nullptr);
    for (int d = 0; d < 5; ++d) turnTo(d, puzzle_->getDial(d).target);
    switchAllOn();
    // Covers the one, 26 and ten frames that the full ending takes in the test above.
    step(40);
    EXPECT_EQ(host_.stage3, 1);
}

TEST_F(FinalPuzzleStage, UnloadingWhileCarryingLeavesNothingPointingIntoTheLevel) {
    puzzle_->startStage2(panel_);
    carryHome(items_[0]);
    const Point from = centre(box_->getVisible()[0]);
    ASSERT_TRUE(press(from.x, from.y));
    // Called while the item is still carried and before the level's nodes are removed. The puzzle
    // and the box have to let go first, or the frames and the layout below would reach nodes that
    // are gone.
    puzzle_->resetObjects();
    EXPECT_TRUE(box_->getVisible().empty());
    EXPECT_FALSE(box_->isBusy());
    EXPECT_EQ(box_->getChildCount(), 0);
    EXPECT_EQ(puzzle_->getMotor(), nullptr);
    stages_->removeAllChildren();
    step(3);
    box_->layout();
    EXPECT_FALSE(press(400, 300));
    // This point is inside the box, which covers y 473 to 563, yet with no items left it takes
    // nothing.
    EXPECT_FALSE(press(400, 520));
}

// Kinds are tried over the whole range 0 to 192, so an extra match fails just as a missing one
// does.
TEST(FinalPuzzleObject, KindsCursorByStateAndTextures) {
    Object object;
    EXPECT_EQ(object.getTypeId(), 147);
    for (int kind = 0; kind <= 192; ++kind)
        EXPECT_EQ(object.isKindOf(kind), kind == 147 || kind == kNodeImage || kind == kNodeControl) << kind;
    kaFinalPuzzle puzzle;
    kaFinalPuzzleScrollItemBox box;
    for (int kind = 0; kind <= 192; ++kind) {
        EXPECT_EQ(puzzle.isKindOf(kind), kind == 146 || kind == kNodeContainer || kind == kNodeControl) << kind;
        EXPECT_EQ(box.isKindOf(kind), kind == 148 || kind == kNodeContainer || kind == kNodeControl) << kind;
    }
    xuiCursor cursor;
    for (int state = 0; state <= 7; ++state) {
        object.setState(state);
        // Reset for each state, so a hand left from the state before cannot pass for this one's.
        cursor.setShape(L"arrow");
        const bool hand = state != Object::kDisabled && state != Object::kFixed;
        EXPECT_EQ(object.applyCursor(&cursor), hand) << state;
        EXPECT_EQ(cursor.getShapeName(), hand ? L"hand" : L"arrow") << state;
    }
    // A missing texture leaves the object with none.
    object.selectTexture(Object::kSelectedTexture);
    EXPECT_EQ(object.getTextureIndex(), Object::kNoTexture);
    EXPECT_EQ(object.getTexture(), nullptr);
}

}  // namespace
}  // namespace lum::finale_test
