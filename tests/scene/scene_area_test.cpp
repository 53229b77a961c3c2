// The scene area on its own: which clicks it judges, the idle reminder, the
// hint, the counts over the shown lines, pausing, and a completion that
// waits for every animation.
#include <gtest/gtest.h>

#include <memory>

#include "../controls/control_stage.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "eyespy_host.h"
#include "eyespy_scene.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "test_screen.h"
#include "traversal/xuiUpdateTraversal.h"
#include "widgets/kaImage.h"

namespace {

using namespace lum;
using testing_support::EyeSpyScene;

// Button 1 is the left button, the one the area judges; a test passes another number to see it
// ignored.
InputEvent press(int x, int y, int button = 1) { return controls_test::buttonEvent(kInputButtonDown, x, y, button); }

// Runs the area without the application: the tests drive frames and events themselves, and the
// host records what the area reports. Members are destroyed in reverse order, so the document goes
// before the scene, and the host outlives both.
class Area : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::openScreen(), nullptr);
        scene = std::make_unique<EyeSpyScene>(12);
        // The document now belongs to the fixture, while the scene's own pointers to its nodes are
        // still used, so the document must live as long as the tests touch them.
        document = scene->takeDocument();
        area = scene->area;
        area->setHost(&host);
        scene->list->setClock([] { return 31u; });
        scene->list->fillSlots();
        // Playing mode is set by hand, so clicks are judged at once without waiting for the lines
        // to fade in.
        area->setMode(kaEyeSpyArea::kModePlaying);
    }
    // One frame is 0.04 s, so 25 frames make a second; the times in the tests are counted from
    // this.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) xuiUpdateTraversal(0.04f).traverse(document.get());
    }
    kaEyeSpyImage* shownPiece(int slot) { return scene->list->getSlot(slot)->getPiece(0); }

    scene_test::RecordingHost host;
    std::unique_ptr<EyeSpyScene> scene;
    std::unique_ptr<xuiDocument> document;
    kaEyeSpyArea* area = nullptr;
};

// Each of the first four presses leaves the field on one side only, at y 27, y 511, x 800 or x -1,
// while the other coordinate stays on the piece. The fifth is on the piece with the wrong button.
TEST_F(Area, ClicksOutsideThePlayFieldOrNotLeftPressesAreNotJudged) {
    const Point c = EyeSpyScene::centreOf(shownPiece(0));
    for (const InputEvent& event :
         {press(c.x, 27), press(c.x, 511), press(800, c.y), press(-1, c.y), press(c.x, c.y, 4)}) {
        EXPECT_FALSE(area->handleEvent(event));
    }
    // The same spot and button as a hit, changed only to a release, so the event type alone must
    // turn it away.
    InputEvent release = press(c.x, c.y);
    release.type = kInputButtonUp;
    EXPECT_FALSE(area->handleEvent(release));
    EXPECT_EQ(area->countLiveAnimations(), 0);
    EXPECT_FALSE(area->isClicked());
    EXPECT_FALSE(shownPiece(0)->isFound());
    // A hit passes the event on to the children; a miss is taken.
    EXPECT_FALSE(area->handleEvent(press(c.x, c.y)));
    EXPECT_TRUE(shownPiece(0)->isFound());
    EXPECT_TRUE(area->handleEvent(press(5, 500)));
}

// The count runs 1, then 2 with a recharge and back to 0, then 1 again after the third find. Three
// finds therefore give one recharge and leave a count of 1, which the hint sets to 0.
TEST_F(Area, EverySecondFindRechargesTheHintAndAHintStartsTheCountAgain) {
    for (int slot : {0, 1, 2}) {
        const Point c = EyeSpyScene::centreOf(shownPiece(slot));
        area->handleEvent(press(c.x, c.y));
    }
    EXPECT_EQ(host.recharges, 1);
    EXPECT_EQ(area->getFindCount(), 1);
    area->showHint();
    EXPECT_EQ(area->getFindCount(), 0);
    EXPECT_TRUE(area->isHintUsed());
}

// With nine of the ten lines found, the hint has one possible target, so its random choice cannot
// change the result.
TEST_F(Area, TheHintPointsAtAPieceStillToFindAndCostsPoints) {
    // Every line but slot 7 found.
    for (int slot = 0; slot < kaEyeSpyPlaylist::kSlotCount; ++slot) {
        if (slot != 7) shownPiece(slot)->onFound(area);
    }
    // The penalty is set here so that the sum is known: 500 less 30 leaves 470.
    scene->score->setConstant(ScoreConstant::HintPenalty, 30);
    scene->score->setScore(500);
    area->showHint();
    ASSERT_EQ(area->countLiveAnimations(), 1);
    EXPECT_EQ(scene->score->getScore(), 470);
    EXPECT_FALSE(scene->hint->isFinished());
    const Rect piece = shownPiece(7)->getRect(false);
    const Rect mark = scene->hint->getRect(false);
    // Centres are compared rather than corners because the mark and the piece need not be the same
    // size.
    EXPECT_EQ(mark.x + mark.w / 2, piece.x + piece.w / 2);
    EXPECT_EQ(mark.y + mark.h / 2, piece.y + piece.h / 2);
    // Nothing left to point at: no animation, no cost.
    shownPiece(7)->onFound(area);
    area->showHint();
    EXPECT_EQ(area->countLiveAnimations(), 1);
    EXPECT_EQ(scene->score->getScore(), 470);
}

// 749 frames of 0.04 s are 29.96 s, just short of the limit. Two more reach 30.04 s, so rounding
// in the summed time at exactly 30 s does not matter.
TEST_F(Area, AnIdlePlayerIsRemindedOnceAfterThirtySeconds) {
    area->resetPieces();
    step(749);  // 29.96 s
    EXPECT_EQ(host.reminders, 0);
    step(2);
    EXPECT_EQ(host.reminders, 1);
    step(100);
    EXPECT_EQ(host.reminders, 1);
    // A click before the time is up means no reminder.
    area->resetPieces();
    // This click hits nothing, and a miss is enough to count as activity. The 800 frames after it
    // are 32 s, well past the limit.
    area->handleEvent(press(5, 500));
    step(800);
    EXPECT_EQ(host.reminders, 1);
}

// The scene is declared complete while the found piece is still animating, so the report has to be
// held back and then given once.
TEST_F(Area, CompletionWaitsUntilEveryAnimationHasEnded) {
    const Point c = EyeSpyScene::centreOf(shownPiece(0));
    area->handleEvent(press(c.x, c.y));
    area->raiseSceneComplete();
    step();
    EXPECT_EQ(host.complete, 0);
    // The limit of 100 frames keeps an animation that never ends from hanging the test; the check
    // after the loop then fails instead.
    int frames = 0;
    while (area->countLiveAnimations() > 0 && frames++ < 100) step();
    step();
    EXPECT_EQ(host.complete, 1);
    step(10);
    EXPECT_EQ(host.complete, 1);
}

// The count of items left may go from above zero to below it without being zero when it is looked
// at, so -1 has to complete the scene just as 0 would.
TEST_F(Area, AStruckLineCompletesTheSceneWhenTheItemsLeftReachedOrPassedZero) {
    kaPlayerProfile profile;
    area->setProfile(&profile);
    kaEyeSpySet* set = scene->list->getSlot(0);
    profile.objects = 2;
    scene->list->onSetCleared(set);
    EXPECT_FALSE(area->isSceneComplete());
    profile.objects = -1;
    scene->list->onSetCleared(set);
    EXPECT_TRUE(area->isSceneComplete());
    // The profile is a local of this test and the area lives on until the fixture is torn down, so
    // the pointer is taken back first.
    area->setProfile(nullptr);
}

// All ten lines are struck, so the only thing that can hold the scene open is a successor set on
// the last one. The host's own queueing is switched off to keep the others without one.
TEST_F(Area, EveryLineStruckWithNoSuccessorWaitingCompletesTheScene) {
    host.queueSuccessors = false;
    for (kaEyeSpySet* set : scene->list->getSlots()) set->setCleared(true);
    kaEyeSpySet* last = scene->list->getSlot(9);
    last->setNextSet(scene->unshownSets().front());
    scene->list->onSetCleared(last);
    EXPECT_FALSE(area->isSceneComplete());  // the successor is still to come
    last->setNextSet(nullptr);
    scene->list->onSetCleared(last);
    EXPECT_TRUE(area->isSceneComplete());
}

// A found line leaves the remaining count at once but is pending until it is struck through, hence
// 9 remaining and 1 pending. With no lines in the slots nothing is incomplete, so the area counts
// them all as complete.
TEST_F(Area, CountsOverTheShownLines) {
    EXPECT_EQ(area->countRemainingSets(), 10);
    EXPECT_FALSE(area->hasCompleteSet());
    EXPECT_FALSE(area->areAllSetsComplete());
    shownPiece(3)->onFound(area);
    EXPECT_EQ(area->countRemainingSets(), 9);
    EXPECT_EQ(area->countPendingSets(), 1);
    EXPECT_TRUE(area->hasCompleteSet());
    area->clearListSlots();
    EXPECT_EQ(area->countRemainingSets(), 0);
    EXPECT_TRUE(area->areAllSetsComplete());
}

// Slot 3 is finished and left out: slots 0 to 2 fill entries 1 to 3 after the kept one, and slots
// 4 to 9 fill entries 4 to 9. An entry has the text, colon and slot form that restoreState reads
// back.
TEST_F(Area, TheListStateKeepsTheShownLinesStillToFinishWithTheirSlots) {
    shownPiece(3)->onFound(area);
    std::vector<std::wstring> state{L"kept"};
    area->getListState(state);
    ASSERT_EQ(state.size(), 10u);
    EXPECT_EQ(state[0], L"kept");  // appended to what was there
    for (int slot = 0, entry = 1; slot < 10; ++slot) {
        if (slot == 3) continue;
        kaEyeSpySet* set = scene->list->getSlot(slot);
        EXPECT_EQ(state[entry++], set->getLineText(set->getCurrentTextIndex()) + L":" + std::to_wstring(slot));
    }
}

TEST_F(Area, PausingHidesTheLinesAndResumingShowsThemAgain) {
    kaEyeSpySet* set = scene->list->getSlot(2);
    area->setPaused(true);
    EXPECT_FALSE(set->hasFlags(kNodeRender));
    area->setPaused(false);
    EXPECT_TRUE(set->hasFlags(kNodeUpdate | kNodeRender));
}

// A miss and a hint give the two live animations, and a strike line is shown by hand, so the reset
// has something of each sort to clear.
TEST_F(Area, ResetRemovesTheLiveAnimationsAndHidesTheStrikeLines) {
    area->handleEvent(press(5, 500));
    area->showHint();
    scene->strikes[3]->show();
    ASSERT_EQ(area->countLiveAnimations(), 2);
    area->reset();
    EXPECT_EQ(area->countLiveAnimations(), 0);
    EXPECT_TRUE(scene->hint->isFinished());
    EXPECT_FALSE(scene->strikes[3]->hasFlags(kNodeRender));
}

}  // namespace
