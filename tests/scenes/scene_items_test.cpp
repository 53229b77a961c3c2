// The scene's other things: locks picked by the scene area's click and flown
// to their icon, a plain key (which has no area to go to), and an interactive
// pair carried with the pointer and dropped on its end item or beside it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../controls/control_stage.h"
#include "../controls/font_image_canvas.h"
#include "eyespy_scene.h"
#include "render/xuiTexture.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyHost.h"
#include "scenes/kaEyeSpyObjects.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "scenes/kaInteractiveSet.h"
#include "scenes/kaInteractiveStartItem.h"
#include "scenes/kaLock.h"
#include "test_screen.h"
#include "traversal/xuiUpdateTraversal.h"

namespace {

using namespace lum;
using testing_support::EyeSpyScene;
namespace canvas = controls_test::canvas;

constexpr int kItem = 40;
// Covers 400 to 439 across and 300 to 339 down, so the tests' press at 420,320 hits its middle.
const Rect kLockRect{400, 300, kItem, kItem};
// Smaller than the lock and not square, so the flight has to change the size as well as the place.
const Rect kLockTarget{424, 3, 20, 22};
const Rect kStartRect{100, 340, kItem, kItem};
const Rect kEndRect{600, 340, kItem, kItem};

// These events are handed straight to handleEvent, with no window or event queue between.
InputEvent press(int x, int y) { return controls_test::buttonEvent(kInputButtonDown, x, y, 1); }
InputEvent motion(int x, int y) { return controls_test::motionEvent(x, y, false); }

// Gives each found lock slot 0 and the panel's first icon as its target.
class LockHost : public kaEyeSpyHost {
public:
    // Keeps the sets in the order they were reported, so a test can compare the whole list and
    // notice a repeated report too.
    void onEyeSpySetFound(kaEyeSpySet* set) override { found.push_back(set); }
    void onEyeSpySetCleared(kaEyeSpySet*) override {}
    void onEyeSpyListReady() override {}
    void onEyeSpySceneComplete() override {}
    void showEyeSpyHint() override {}
    void resetHintRecharge() override {}
    int getDialogEffectState() override { return 0; }
    // Slot and target are set inside the call, while the lock is still at its old place, so that
    // the flight which follows the pulses has somewhere to go.
    void onLockFound(kaLock* lock) override {
        lock->setSlot(0);
        lock->setTargetRect(kLockTarget);
        ++lockFound;
    }
    void onLockCollected(kaLock*, bool showDialogs) override {
        ++collected;
        collectedWithDialogs = showDialogs;
    }

    std::vector<kaEyeSpySet*> found;
    int lockFound = 0;
    int collected = 0;
    bool collectedWithDialogs = false;
};

// Builds a small scene without the application. Presses go to the area or an item directly, and
// time passes only when a test steps the document or updates an item itself.
class SceneItems : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::openScreen(), nullptr);
        // Opaque in the middle, see-through round the edge.
        picture = canvas::makePicture(kItem, kItem);
        // The solid square runs from 5 to 34 on both axes: a press 20,20 into an item meets paint,
        // one at 1,1 does not.
        canvas::paint(*picture, Rect{5, 5, kItem - 10, kItem - 10}, 0xFFC03030);
        scene = std::make_unique<EyeSpyScene>(12);
        // The fixture owns the document from here on; the area, list and objects pointers are
        // plain references into it.
        document = scene->takeDocument();
        area = scene->area;
        area->setHost(&host);
        // A constant clock, set before the slots are filled, keeps whatever the list draws from
        // the time the same in every run.
        scene->list->setClock([] { return 7u; });
        scene->list->fillSlots();
        area->setMode(kaEyeSpyArea::kModePlaying);
    }
    // The parent takes ownership and the plain pointer returned stays valid as long as the item
    // lives in the tree. The picture is shared by all items and remains the fixture's.
    template <class T>
    T* addItem(const Rect& r, xuiContainer& parent) {
        auto item = std::make_unique<T>();
        item->setTexture(picture.get());
        item->setRect(r.x, r.y, r.w, r.h, false);
        return parent.addChild(std::move(item));
    }
    void step(int frames = 1) {
        // One frame is 0.04 s, so 25 frames make a second.
        for (int i = 0; i < frames; ++i) xuiUpdateTraversal(0.04f).traverse(document.get());
    }
    // Asks before each frame and once more after the last, so a condition that already holds costs
    // no frame. A condition that also records things sees the state before the first step.
    bool stepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // Members are destroyed in reverse order: the document goes first, then the scene, the picture
    // and last the host, so items never outlive the picture they draw or the host they report to.
    LockHost host;
    std::unique_ptr<xuiTexture> picture;
    std::unique_ptr<EyeSpyScene> scene;
    std::unique_ptr<xuiDocument> document;
    kaEyeSpyArea* area = nullptr;
};

TEST_F(SceneItems, ALockPickedByAClickPulsesFliesToItsIconAndIsCollectedOnce) {
    kaLock* lock = addItem<kaLock>(kLockRect, *scene->objects);
    lock->setHost(&host);
    lock->setArea(area);
    const int liveBefore = area->countLiveAnimations();

    EXPECT_TRUE(area->handleEvent(press(420, 320)));
    EXPECT_TRUE(lock->isPicked());
    EXPECT_EQ(lock->getParent(), area);  // on top while it flies
    EXPECT_EQ(lock->getSavedParent(), scene->objects);
    EXPECT_EQ(host.lockFound, 1);
    // Exactly one more: a miss animation on top of the burst would make it two.
    EXPECT_EQ(area->countLiveAnimations(), liveBefore + 1);  // the success burst, and no miss
    // Two pulses of a few frames each, then the flight.
    std::vector<int> states;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Notes a state only when it differs from the last one noted, so the list shows the
            // order of states and not how many frames they took.
            if (states.empty() || states.back() != lock->getState()) states.push_back(lock->getState());
            return lock->getState() == kaKey::kFlying;
        },
        60));
    // The pair 1, 2 is one pulse and comes twice; 4 is kFlying, where the loop stops.
    EXPECT_EQ(states, (std::vector<int>{1, 2, 1, 2, 4}));
    EXPECT_EQ(lock->getPulseCount(), 2);
    ASSERT_TRUE(stepUntil([&] { return lock->getState() == kaKey::kCollected; }, 30));
    // At the icon, at its size (give or take the zoom's rounding).
    const Rect landed = lock->getRect(false);
    EXPECT_EQ(landed.x, kLockTarget.x);
    EXPECT_EQ(landed.y, kLockTarget.y);
    EXPECT_NEAR(landed.w, kLockTarget.w, 1);
    EXPECT_NEAR(landed.h, kLockTarget.h, 1);
    EXPECT_FLOAT_EQ(lock->getAlpha(), 0.0f);
    EXPECT_FALSE(lock->hasFlags(kNodeRender));
    EXPECT_EQ(host.collected, 1);
    EXPECT_TRUE(host.collectedWithDialogs);

    // Its old place is only a miss now.
    EXPECT_TRUE(area->handleEvent(press(420, 320)));
    // The press is still taken, as the result above shows, but the host hears of no second lock.
    EXPECT_EQ(host.lockFound, 1);
    // Ten more frames, to show that a lock at rest on its icon does not report itself again.
    step(10);
    EXPECT_EQ(host.collected, 1);
    lock->restoreParent();
    EXPECT_EQ(lock->getParent(), scene->objects);
}

TEST_F(SceneItems, AClickOnALocksSeeThroughEdgeIsAMiss) {
    kaLock* lock = addItem<kaLock>(kLockRect, *scene->objects);
    lock->setHost(&host);
    lock->setArea(area);
    // The point 401,301 is inside the lock's rectangle but outside the paint, which starts at
    // 405,305. The area takes the press all the same, since a miss is handled too.
    EXPECT_TRUE(area->handleEvent(press(kLockRect.x + 1, kLockRect.y + 1)));
    EXPECT_FALSE(lock->isPicked());
    EXPECT_EQ(host.lockFound, 0);
    EXPECT_EQ(lock->getParent(), scene->objects);
}

TEST_F(SceneItems, APlainKeyWithoutAnAreaIsPickedWhereItLies) {
    auto holder = std::make_unique<xuiContainer>();
    holder->setAutoGeometry(false, false, false, false);
    holder->setRect(0, 0, 800, 600, false);
    kaKey* key = addItem<kaKey>(kLockRect, *holder);
    // With no area to search for it, the key tests the press itself.
    EXPECT_TRUE(key->handleEvent(press(420, 320)));
    EXPECT_TRUE(key->isPicked());
    EXPECT_EQ(key->getParent(), holder.get());
    EXPECT_FALSE(key->handleEvent(press(420, 320)));  // picked once only
    // The holder is not part of the document, so the key is updated by hand, for at most 80
    // updates or 3.2 s.
    for (int i = 0; i < 80 && key->getState() != kaKey::kCollected; ++i) key->update(0.04f);
    EXPECT_EQ(key->getState(), kaKey::kCollected);
    EXPECT_EQ(key->getParent(), holder.get());
}

class InteractivePair : public SceneItems {
protected:
    void SetUp() override {
        // Must come first: it makes the scene, the list and the picture used below.
        SceneItems::SetUp();
        start = addItem<kaInteractiveStartItem>(kStartRect, *scene->objects);
        start->setName(L"obj90");
        end = addItem<kaInteractiveEndItem>(kEndRect, *scene->objects);
        // Passes the traverse flag alone; the shown bits are what a drop, or a restored pair, is
        // later expected to add.
        end->setFlags(kNodeTraverse);
        start->setEndItem(end);
        auto set = std::make_unique<kaInteractiveSet>();
        set->addLineText(L"use the rope");
        // The set merely refers to the start item, which stays a child of the scene's objects.
        set->addPiece(start);
        pair = scene->list->addChild(std::move(set));
        // In slot 0, as the first fill puts an interactive set there.
        scene->list->getSlots()[0] = pair;
        // The slot was filled by hand, so the lines have to be laid out again for the pair to get
        // its place.
        scene->list->layoutSlots();
        pair->setAlpha(1.0f);
        // Remembered so that a flight home can be checked to restore the place among the siblings,
        // not just the parent.
        startIndex = scene->objects->indexOf(start);
    }
    void pickUp() { area->handleEvent(press(kStartRect.x + 20, kStartRect.y + 20)); }

    kaInteractiveStartItem* start = nullptr;
    kaInteractiveEndItem* end = nullptr;
    kaInteractiveSet* pair = nullptr;
    int startIndex = -1;
};

TEST_F(InteractivePair, ThePickedUpItemFollowsThePointerAndFliesBackFromAMissedDrop) {
    const size_t records = area->getPickedRecords(false).size();
    EXPECT_FALSE(area->handleEvent(press(kStartRect.x + 20, kStartRect.y + 20)));  // goes on to the item
    EXPECT_TRUE(start->isCarried());
    EXPECT_EQ(start->getItemState(), kaInteractiveItem::kCarried);
    EXPECT_EQ(start->getParent(), area);
    EXPECT_FALSE(start->isFound());
    EXPECT_EQ(pair->getLineState(), kaInteractiveSet::kPulsing);
    // Picking up is not yet finding: no record is written and the host is told nothing.
    EXPECT_EQ(area->getPickedRecords(false).size(), records);
    EXPECT_TRUE(host.found.empty());

    start->handleEvent(motion(300, 200));
    // The item is centred on the pointer: 300 - 20 = 280 across and 200 - 20 = 180 down.
    EXPECT_EQ(start->getRect(false).x, 280);
    EXPECT_EQ(start->getRect(false).y, 180);
    // A press while carrying is never a miss; inside the pick-up spot it does nothing.
    EXPECT_FALSE(area->handleEvent(press(kStartRect.x + kItem, kStartRect.y)));
    // At x 140 this is one pixel past the item's own rectangle, which ends at 139, so the pick-up
    // spot reaches a little beyond it.
    start->handleEvent(press(kStartRect.x + kItem, kStartRect.y));
    EXPECT_EQ(start->getItemState(), kaInteractiveItem::kCarried);
    // Anywhere else: back home in 0.25 s, the line at full alpha at once.
    start->handleEvent(press(300, 200));
    EXPECT_EQ(start->getItemState(), kaInteractiveItem::kFlyingBack);
    EXPECT_EQ(pair->getLineState(), 0);
    EXPECT_FLOAT_EQ(pair->getAlpha(), 1.0f);
    // Seven frames are 0.28 s, just over the flight's 0.25 s; six would be 0.24 s and too few.
    step(7);
    EXPECT_EQ(start->getItemState(), kaInteractiveItem::kInPlace);
    EXPECT_FALSE(start->isCarried());
    EXPECT_EQ(start->getRect(false), kStartRect);
    EXPECT_EQ(start->getParent(), scene->objects);
    EXPECT_EQ(scene->objects->indexOf(start), startIndex);
    // And it can be picked up again.
    EXPECT_FALSE(area->handleEvent(press(kStartRect.x + 20, kStartRect.y + 20)));
    EXPECT_TRUE(start->isCarried());
}

TEST_F(InteractivePair, ADropOnTheEndItemCompletesThePairAndWritesItsRecord) {
    pickUp();
    ASSERT_TRUE(start->isCarried());
    // Inside the end item, so the same kind of press that sent the item home elsewhere now
    // completes the pair.
    start->handleEvent(press(kEndRect.x + 5, kEndRect.y + 5));
    EXPECT_EQ(start->getItemState(), kaInteractiveItem::kDropped);
    EXPECT_TRUE(start->isFound());
    EXPECT_TRUE(end->hasFlags(kNodeShownBits));
    EXPECT_EQ(host.found, std::vector<kaEyeSpySet*>{pair});
    ASSERT_EQ(area->getPickedRecords(false).size(), 1u);
    xuiLabel& record = area->getPickedRecords(false)[0];
    // The line's text and the space after it make 13 characters.
    EXPECT_EQ(record.getCaption().substr(0, 13), L"use the rope ");
    EXPECT_NE(record.getCaption().find(L":0['obj90']"), std::wstring::npos);
    // The record lies where the item was dropped, at the end item, not where it was picked up.
    EXPECT_EQ(record.getRect(false).x, kEndRect.x);
    EXPECT_EQ(record.getRect(false).y, kEndRect.y);
    // Being dropped is a passing state: within 20 frames the start item stops being drawn and the
    // end item stands at full alpha in its place.
    ASSERT_TRUE(stepUntil([&] { return start->getItemState() == kaInteractiveItem::kDone; }, 20));
    EXPECT_FALSE(start->hasFlags(kNodeRender));
    EXPECT_FLOAT_EQ(end->getAlpha(), 1.0f);
    EXPECT_EQ(pair->getLineState(), 2);  // dims and strikes through like any line
}

TEST_F(InteractivePair, TheEndItemsRectangleGrowsByHalfItsSizeOnEverySide) {
    struct Case {
        int x, y;
        bool near;
    };
    // End item 600,340 40x40: 580 <= x < 660, 320 <= y < 400.
    for (const Case& c : {Case{580, 320, true}, Case{659, 399, true}, Case{660, 350, false}, Case{620, 400, false},
                          Case{579, 350, false}, Case{620, 319, false}}) {
        // Half of 40 is 20, so x runs from 600 - 20 = 580 up to but not including 640 + 20 = 660.
        // The cases sit on both sides of each border.
        EXPECT_EQ(start->isNearEndItem(c.x, c.y), c.near) << c.x << "," << c.y;
    }
    start->setEndItem(nullptr);
    // Without an end item nothing is near, not even the middle of the old one.
    EXPECT_FALSE(start->isNearEndItem(620, 360));
}

TEST_F(InteractivePair, APairRestoredFromTheRecordsShowsItsEndItem) {
    // Goes straight to the finished state with no pick-up, drop or frame, and the start item shows
    // its end item at once.
    start->setDone(true);
    EXPECT_TRUE(start->isFound());
    EXPECT_EQ(start->getItemState(), kaInteractiveItem::kDone);
    EXPECT_TRUE(end->hasFlags(kNodeShownBits));
}

}  // namespace
