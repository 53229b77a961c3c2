/*
 * Plays the finale by clicking the centres of controls and polling conditions through the harness.
 * playFromTheSilhouettes holds the order the other methods rely on: wait for a page, play it, then
 * close the dialog that leads on. The silhouettes and stage 2 share carry, while stage 3 needs
 * plain clicks only. A failed ASSERT ends just its own method, so the first failure reported is
 * the one to read.
 */
#pragma once
// A player of the finale on the real application: the final silhouette
// puzzle and the final puzzle's stage 2 placed by drags (a press on the
// object, one on its place), stage 3's dials and switches set by clicks, and
// the pages' first-time helps closed by their buttons.
#include <gtest/gtest.h>

#include "application/kaApplication.h"
#include "game_harness.h"
#include "minigames/finalpuzzle/kaFinalPuzzle.h"
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"
#include "minigames/finalpuzzle/kaFinalPuzzleScrollItemBox.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzle.h"
#include "tree/xuiContainer.h"
#include "widgets/kaLeaveDialog.h"

namespace testing_support {

// Keeps only a reference to the harness, which must outlive it. The puzzles are asked from the
// application at each use, so the bot can be made before their pages exist.
class FinaleBot {
public:
    using Object = lum::kaFinalPuzzleObject;
    // Compared with getPage(). The silhouettes come first in play although their number is the
    // higher one.
    static constexpr int kFinalPuzzlePage = 17;
    static constexpr int kFinalSilhouettePage = 18;

    explicit FinaleBot(GameHarness& game) : game_(game) {}

    lum::kaApplication& app() { return game_.app(); }
    lum::kaFinalSilhouettePuzzle* silhouette() { return app().getFinalSilhouettePuzzle(); }
    lum::kaFinalPuzzle* puzzle() { return app().getFinalPuzzle(); }
    static lum::Point centre(lum::xuiControl* control) {
        const lum::Rect r = control->getRect(true);
        return lum::Point{r.x + r.w / 2, r.y + r.h / 2};
    }
    // An id without a dialog counts as not open, so this can be polled early.
    bool dialogOpen(const wchar_t* id) {
        lum::kaLeaveDialog* dialog = app().getDialog(id);
        return dialog != nullptr && dialog->isOpen();
    }
    // Does not look at dialogs: it can be true with a help open, which waitForPage and
    // clickWhenOpen rely on.
    bool ready() { return !app().isInputBlocked() && !app().isScreenFadeRunning(); }

    // Waits for the page to take input, closing its first-time help on the way.
    void waitForPage(int page, const wchar_t* help, const wchar_t* helpButton) {
        auto interactive = [&] {
            lum::xuiNode* node = app().getPageNode(page);
            return node != nullptr && node->hasFlags(lum::kNodeEvents);
        };
        // Either sign will do, since a page under an open help need not take events yet.
        ASSERT_TRUE(
            game_.runUntil([&] { return app().getPage() == page && ready() && (dialogOpen(help) || interactive()); },
                           400, "the page in view"));
        // The help opens once the screen has faded in.
        game_.step(5);
        if (!dialogOpen(help)) {
            ASSERT_TRUE(game_.runUntil([&] { return ready(); }, 100, "the page settled"));
        }
        // Asked again, because the help may have opened during the wait just above.
        if (dialogOpen(help)) {
            ASSERT_TRUE(game_.runUntil([&] { return ready(); }, 100, "the help open"));
            ASSERT_TRUE(game_.click(helpButton));
        }
        // Both ways meet here, with or without a help, so callers can click at once.
        ASSERT_TRUE(game_.runUntil([&] { return interactive() && ready(); }, 200, "the page taking input"));
    }
    void clickWhenOpen(const wchar_t* dialog, const wchar_t* button) {
        ASSERT_TRUE(game_.runUntil([&] { return dialogOpen(dialog) && ready(); }, 400, "the dialog open"));
        ASSERT_TRUE(game_.click(button));
    }
    // A press on the object, then one on its place: the drag the player makes.
    void carry(Object* object) {
        const lum::Point from = centre(object);
        game_.press(from.x, from.y);
        game_.release(from.x, from.y);
        game_.step();
        // Checked before the move, so an object that was not picked up is reported at the point
        // where it was pressed.
        ASSERT_EQ(object->getState(), Object::kHeld) << "nothing taken at " << from.x << "," << from.y;
        // The target is the object's own placed image, so one method serves every object.
        const lum::Point to = centre(object->getPlacedImage());
        game_.move(to.x, to.y);
        game_.press(to.x, to.y);
        game_.release(to.x, to.y);
        // The object itself stops being drawn once it is placed; that ends the wait, and isPlaced
        // then confirms it.
        ASSERT_TRUE(game_.runUntil([&] { return !object->hasFlags(lum::kNodeRender); }, 50, "the object placed"));
        EXPECT_TRUE(object->isPlaced());
    }
    void playSilhouette() {
        lum::kaFinalPuzzleScrollItemBox* box = silhouette()->getItemBox();
        ASSERT_NE(box, nullptr);
        // The front is read anew each time, since the box changes as objects leave it. The guard
        // stops the loop after eight if it never empties.
        for (int guard = 0; guard < 8 && !box->getVisible().empty(); ++guard) carry(box->getVisible().front());
        EXPECT_EQ(silhouette()->placedObjects(), 8);
    }
    void playStage2() {
        ASSERT_NE(puzzle()->getStage2(), nullptr);
        carry(puzzle()->getPropeller());
        // The motor is asked for only after the propeller is in place, and the box's objects
        // follow both.
        ASSERT_NE(puzzle()->getMotor(), nullptr);
        carry(puzzle()->getMotor());
        lum::kaFinalPuzzleScrollItemBox* box = puzzle()->getItemBox();
        for (int guard = 0; guard < 8 && !box->getVisible().empty(); ++guard) carry(box->getVisible().front());
    }
    void playStage3() {
        for (int d = 0; d < lum::kaFinalPuzzle::kDials; ++d) {
            // A dial already on its target gets no click, and four clicks are the limit. The shown
            // face is looked up before each click because it changes with the dial.
            for (int turns = 0; turns < 4 && puzzle()->getDial(d).shown != puzzle()->getDial(d).target; ++turns) {
                const lum::Point p = centre(puzzle()->shownFace(d));
                game_.click(p.x, p.y);
            }
            ASSERT_EQ(puzzle()->getDial(d).shown, puzzle()->getDial(d).target) << "dial " << d;
        }
        lum::xuiContainer* switches = puzzle()->getSwitches();
        ASSERT_NE(switches, nullptr);
        // Every child of the container is clicked once without a look at its state; allSwitchesOn
        // judges the result.
        for (int i = 0; i < switches->getChildCount(); ++i) {
            const lum::Point p = centre(switches->getChild(i));
            game_.click(p.x, p.y);
        }
        EXPECT_TRUE(puzzle()->allSwitchesOn());
    }
    void reachEndMission() {
        // The puzzle's end comes before its dialog, and waiting for them separately shows which of
        // the two failed to arrive.
        ASSERT_TRUE(game_.runUntil([&] { return puzzle()->getStep() == lum::kaFinalPuzzle::kEnded; }, 600,
                                   "the throttle and the stage-3 toast"));
        ASSERT_TRUE(game_.runUntil([&] { return dialogOpen(L"endMissionDlg"); }, 200, "the mission end"));
    }
    // From the silhouettes' page through both stages of the final puzzle to
    // the mission end's dialog.
    void playFromTheSilhouettes() {
        waitForPage(kFinalSilhouettePage, L"howToPlayFinalPuzzleDlg1", L"howToPlayFinalPuzzle1OkBtn");
        playSilhouette();
        clickWhenOpen(L"finalPuzzleCompleteStage1Dlg", L"finalPuzzleCompleteStage1Btn");
        waitForPage(kFinalPuzzlePage, L"howToPlayFinalPuzzleDlg2", L"howToPlayFinalPuzzle2OkBtn");
        ASSERT_EQ(puzzle()->getStage(), lum::kaFinalPuzzle::kStage2);
        playStage2();
        clickWhenOpen(L"finalPuzzleCompleteStage2Dlg", L"finalPuzzleCompleteStage2Btn");
        // Stages 2 and 3 share a page number, so waitForPage alone could be satisfied by the page
        // as stage 2 left it. The stage change is awaited first.
        ASSERT_TRUE(
            game_.runUntil([&] { return puzzle()->getStage() == lum::kaFinalPuzzle::kStage3; }, 400, "stage 3"));
        waitForPage(kFinalPuzzlePage, L"howToPlayFinalPuzzleDlg3", L"howToPlayFinalPuzzle3OkBtn");
        playStage3();
        reachEndMission();
    }

private:
    GameHarness& game_;
};

}  // namespace testing_support
