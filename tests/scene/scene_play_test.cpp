// A hidden-object scene built in code and played through the real
// application frame at 40 ms steps with scripted clicks: finds, misses,
// one click over two pieces, struck lines replaced from the pool, and the
// completion reported once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "application/kaScore.h"
#include "eyespy_host.h"
#include "eyespy_scene.h"
#include "game_harness.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyObjects.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaFloatingPoints.h"
#include "widgets/kaImage.h"
#include "widgets/kaPda.h"

namespace {

using namespace lum;
using testing_support::EyeSpyScene;

// The colour the pieces are drawn in; a pixel of this colour at a piece's centre means that the
// piece is on the screen.
constexpr uint32_t kInkRgb = 0x3070C0;
// Ten sets fill the slots and two wait in the pool, so the first two lines struck can be replaced.
constexpr int kSets = 12;

// Plays through the real application, so a click goes the whole way from input to area. Members
// are destroyed in reverse order: first the host, then the scene, then the game.
class ScenePlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        // The clock must be fixed before the fill, which draws its random numbers from it.
        scene.list->setClock([] { return 2024u; });
        game.app().setMainDocument(scene.takeDocument());
        scene.area->setHost(&host);  // in place of the application, which binding made its host
        scene.list->fillSlots();
        // From this mode the area has to reach playing on its own once the lines have faded in,
        // and it tells the host exactly once that the list is ready.
        scene.area->setMode(kaEyeSpyArea::kModeWaitingForPanel);
        ASSERT_TRUE(game.runUntil([this] { return scene.area->getMode() == kaEyeSpyArea::kModePlaying; }, 100,
                                  "the list fading in"));
        ASSERT_EQ(host.listReady, 1);
    }
    // The application lets go of the document while the host and the scene still exist, before the
    // members are destroyed.
    void TearDown() override { game.app().unbindMainDocument(); }

    void clickAt(Point p) { game.click(p.x, p.y); }
    // One node of this kind under the panel is not a popup in flight, so it is taken off the
    // count.
    int popups() {
        return static_cast<int>(xuiNodeSearchTraversal().findAll(scene.pda, kNodeFloatingPoints).size()) - 1;
    }
    kaEyeSpyImage* pieceOf(kaEyeSpySet* set) { return set->getPiece(0); }

    testing_support::GameHarness game;
    EyeSpyScene scene{kSets};
    scene_test::RecordingHost host;
};

// Follows one click through its stages in order: the piece is found and animates, the line is
// struck, and the successor takes over slot 3. Each wait has a frame limit, so a stage that never
// comes fails with its name.
TEST_F(ScenePlay, AClickOnAListedPieceFindsItStrikesItsLineAndTheNextSetTakesTheSlot) {
    kaEyeSpySet* set = scene.list->getSlot(3);
    ASSERT_NE(set, nullptr);
    kaEyeSpyImage* piece = pieceOf(set);
    const Point centre = EyeSpyScene::centreOf(piece);
    EXPECT_EQ(game.pixel(centre.x, centre.y), kInkRgb);
    const int before = scene.score->getScore();

    clickAt(centre);
    EXPECT_TRUE(piece->isFound());
    EXPECT_EQ(piece->getParent(), scene.area);  // drawn on top while it animates
    // At least the piece's points: a bonus for a quick find may come on top.
    EXPECT_GE(scene.score->getScore(), before + EyeSpyScene::kPiecePoints);
    EXPECT_GE(popups(), 1);
    EXPECT_EQ(scene.area->countLiveAnimations(), 1);
    EXPECT_EQ(host.found, std::vector<kaEyeSpySet*>{set});

    // Two pulses, then it shrinks away and goes home hidden.
    ASSERT_TRUE(game.runUntil([&] { return piece->isDone(); }, 60, "the found animation"));
    EXPECT_EQ(piece->getPulseCount(), 2);
    EXPECT_EQ(piece->getParent(), scene.objects);
    EXPECT_FALSE(piece->hasFlags(kNodeRender));
    // The piece is hidden only at the end of its last frame, so another frame has to be drawn
    // before the pixel can change.
    game.step();
    EXPECT_NE(game.pixel(centre.x, centre.y), kInkRgb);

    // The line dims, is struck through, and its successor fades in in its place.
    ASSERT_TRUE(game.runUntil([&] { return set->isCleared(); }, 100, "the strike-through"));
    EXPECT_FLOAT_EQ(set->getAlpha(), 0.5f);
    EXPECT_EQ(host.cleared, std::vector<kaEyeSpySet*>{set});
    kaEyeSpySet* next = set->getNextSet();
    ASSERT_NE(next, nullptr);
    // Being struck does not free the slot at once; the old line keeps it until the successor is
    // moved in.
    ASSERT_TRUE(game.runUntil([&] { return scene.list->getSlot(3) == next; }, 100, "the replacement"));
    EXPECT_EQ(next->getSlot(), 3);
    EXPECT_EQ(next->getRect(false).x, set->getRect(false).x);
    // The strike image belongs to the slot and not to the set, so the successor takes over the one
    // its predecessor used.
    EXPECT_EQ(next->getStrikeImage(), scene.strikes[3]);
    ASSERT_TRUE(game.runUntil([&] { return next->getAlpha() >= 1.0f; }, 60, "the successor fading in"));
    EXPECT_TRUE(pieceOf(next)->hasFlags(kNodeAllFlags));
    EXPECT_EQ(host.complete, 0);
}

// Clicks 0, 2 and 4 hit the empty corner of a listed piece, and clicks 1, 3 and 5 the middle of a
// piece whose line is not shown. The score drops by one penalty in all, from the sixth click.
TEST_F(ScenePlay, ATransparentCornerOrAnUnlistedPieceIsAMiss) {
    kaEyeSpyImage* listed = pieceOf(scene.list->getSlot(0));
    const std::vector<kaEyeSpySet*> unshown = scene.unshownSets();
    ASSERT_FALSE(unshown.empty());
    kaEyeSpyImage* unlisted = pieceOf(unshown[0]);
    scene.score->setScore(1000);
    // The scorekeeper penalises the sixth quick miss: five fill its ring.
    for (int i = 0; i < 6; ++i) {
        clickAt(i % 2 == 0 ? EyeSpyScene::cornerOf(listed) : EyeSpyScene::centreOf(unlisted));
        EXPECT_GE(scene.area->countLiveAnimations(), 1) << "the \"wrong\" animation, click " << i;
    }
    EXPECT_FALSE(listed->isFound());
    EXPECT_FALSE(unlisted->isFound());
    EXPECT_TRUE(host.found.empty());
    EXPECT_EQ(scene.score->getScore(), 1000 - EyeSpyScene::kMissPenalty);
    // A click above the play field is not judged at all.
    const int live = scene.area->countLiveAnimations();
    game.click(EyeSpyScene::centreOf(listed).x, kaEyeSpyArea::kFieldTop - 1);
    // Earlier animations may end while the click's frames run, so the count may fall; it just must
    // not grow.
    EXPECT_LE(scene.area->countLiveAnimations(), live);
}

// The second piece is moved 10 pixels right and down of the first. The click at 20, 20 in the
// first is at 10, 10 in the second, inside both and away from their corners.
TEST_F(ScenePlay, OneClickOverTwoOverlappingListedPiecesFindsBoth) {
    kaEyeSpyImage* a = pieceOf(scene.list->getSlot(1));
    kaEyeSpyImage* b = pieceOf(scene.list->getSlot(6));
    const Rect r = a->getRect(false);
    b->setRect(r.x + 10, r.y + 10, r.w, r.h, true);
    clickAt(Point{r.x + 20, r.y + 20});
    EXPECT_TRUE(a->isFound());
    EXPECT_TRUE(b->isFound());
    EXPECT_EQ(host.found.size(), 2u);
    EXPECT_EQ(scene.area->countLiveAnimations(), 2);
    EXPECT_EQ(host.recharges, 1);  // every second find recharges the hint
}

// Clicks whatever is open until the host hears of completion. The limit of 2000 passes ends the
// loop if it never comes.
TEST_F(ScenePlay, FindingEverythingReportsCompletionExactlyOnce) {
    int clicks = 0;
    for (int frame = 0; frame < 2000 && host.complete == 0; ++frame) {
        kaEyeSpySet* open = nullptr;
        for (kaEyeSpySet* set : scene.list->getSlots()) {
            // A successor's piece takes no events until its line is in play, so clicking it
            // earlier would be a miss and would spoil the count of clicks.
            if (set != nullptr && !pieceOf(set)->isFound() && pieceOf(set)->hasFlags(kNodeEvents)) open = set;
        }
        if (open != nullptr) {
            clickAt(EyeSpyScene::centreOf(pieceOf(open)));
            ++clicks;
        } else {
            game.step();
        }
    }
    // Twelve clicks for twelve sets: each click found a piece, and both waiting sets came into
    // play.
    EXPECT_EQ(clicks, kSets);
    EXPECT_EQ(host.complete, 1);
    for (kaEyeSpySet* set : scene.sets) EXPECT_TRUE(set->areAllPiecesFound());
    EXPECT_TRUE(scene.area->areAllSetsComplete());
    // Two more seconds of frames at 40 ms give a second report time to show up.
    game.step(50);
    EXPECT_EQ(host.complete, 1);
}

// No animation is live here, so the host's dialog effect alone holds the report back; the first
// frame after it ends lets it through.
TEST_F(ScenePlay, CompletionWaitsForTheDialogEffect) {
    host.dialogEffectState = 1;
    scene.area->raiseSceneComplete();
    game.step(5);
    EXPECT_EQ(host.complete, 0);
    host.dialogEffectState = 0;
    game.step();
    EXPECT_EQ(host.complete, 1);
}

}  // namespace
