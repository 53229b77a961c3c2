// The final silhouette puzzle and the final puzzle: their level files moved
// into their pages and taken out again, their starts, their stage dialogs
// and the first-time help of their screens.
#include <initializer_list>
#include <memory>

#include "application/kaApplication.h"
#include "application/kaMusicThemes.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "base/Random.h"
#include "minigames/finalpuzzle/kaFinalPuzzle.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzle.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaClock.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum {
namespace {

constexpr int kRefreshCounters = 17;
// The value kept in the profile's finalpuzzle is one below the stage it stands for: 1 leads to
// stage 2 and 2 to stage 3.
constexpr int kStage2 = 1;
constexpr int kStage3 = 2;
constexpr float kTimeLimitSeconds = 1800.0f;
constexpr float kStageDialogDelay = 0.5f;
constexpr float kStage3DialogDelay = 1.5f;
constexpr int kDialogEffect = 1;
constexpr float kDialogSeconds = 0.2f;

// Every child of the level document's first puzzle of that kind moves to the
// end of the page's container; false when either is missing.
bool moveLevelContent(xuiDocument* document, int kind, xuiContainer* into) {
    // Taking child 0 until none is left keeps the order: a, b, c arrive as a, b, c behind what the
    // container already holds. The emptied puzzle node stays in the document, which the caller has
    // to keep alive for as long as the moved nodes are in the page.
    auto* level = dynamic_cast<xuiContainer*>(kaApplication::findFirstByType(kind, document));
    if (level == nullptr || into == nullptr) return false;
    while (level->getChildCount() > 0) into->addChild(level->removeChildAt(0));
    return true;
}

struct LabelShown {
    int label;
    bool shown;
};

void showLabels(kaPda& pda, std::initializer_list<LabelShown> labels) {
    for (const LabelShown& each : labels) {
        if (xuiNode* label = pda.getLabel(each.label)) label->setFlagBits(kNodeShownBits, each.shown);
    }
}

// Null for a missing game, an unknown id or a node that is no container; moveLevelContent and
// clearLevel both accept that.
xuiContainer* levelContainer(xuiNode* game, const wchar_t* id) {
    return game != nullptr ? dynamic_cast<xuiContainer*>(findNode(id, kNodeContainer, game)) : nullptr;
}

// The content goes, then the document its nodes point into.
void clearLevel(xuiContainer* container, std::unique_ptr<xuiDocument>& document) {
    if (container != nullptr) container->removeAllChildren();
    document.reset();
}

}  // namespace

// Null when the page has no such control or it is of another type, so the methods here test the
// result before they use it.
kaFinalPuzzle* kaApplication::getFinalPuzzle() const { return dynamic_cast<kaFinalPuzzle*>(finalPuzzle_); }

kaFinalSilhouettePuzzle* kaApplication::getFinalSilhouettePuzzle() const {
    return dynamic_cast<kaFinalSilhouettePuzzle*>(finalSilhouettePuzzle_);
}

// --- Loading ---

void kaApplication::loadFinalSilhouettePuzzle(const std::wstring& file) {
    // The new content is added at the end of the container, so the old must be gone first or both
    // levels would be shown together. It also has to leave before its document is replaced.
    unloadFinalSilhouettePuzzle();
    kaFinalSilhouettePuzzle* puzzle = getFinalSilhouettePuzzle();
    if (puzzle == nullptr) return;
    finalSilhouetteDocument_ = loadDocument(file);
    if (finalSilhouetteDocument_ == nullptr) return;
    // A file without the puzzle node is not reported: the page then stays empty while the document
    // is held until the next unload.
    moveLevelContent(finalSilhouetteDocument_.get(), kKindFinalSilhouettePuzzle,
                     levelContainer(puzzle, L"finalsilhouettepuzzlelevel"));
    root_.invalidateAll();
}

void kaApplication::unloadFinalSilhouettePuzzle() {
    kaFinalSilhouettePuzzle* puzzle = getFinalSilhouettePuzzle();
    if (puzzle == nullptr) return;
    // Comes before the container is emptied, while the level's nodes still exist for the puzzle to
    // put back in order.
    puzzle->resetObjects();
    clearLevel(levelContainer(puzzle, L"finalsilhouettepuzzlelevel"), finalSilhouetteDocument_);
}

void kaApplication::loadFinalPuzzle(const std::wstring& file) {
    unloadFinalPuzzle();
    kaFinalPuzzle* puzzle = getFinalPuzzle();
    if (puzzle == nullptr) return;
    finalPuzzleDocument_ = loadDocument(file);
    if (finalPuzzleDocument_ == nullptr) return;
    moveLevelContent(finalPuzzleDocument_.get(), kKindFinalPuzzle, levelContainer(puzzle, L"finalpuzzlestages"));
    root_.invalidateAll();
}

void kaApplication::unloadFinalPuzzle() {
    kaFinalPuzzle* puzzle = getFinalPuzzle();
    if (puzzle == nullptr) return;
    // Same order as for the silhouette puzzle: first the puzzle resets, then its nodes go, then
    // their document.
    puzzle->resetObjects();
    clearLevel(levelContainer(puzzle, L"finalpuzzlestages"), finalPuzzleDocument_);
}

// --- Starting ---

void kaApplication::startFinalSilhouettePuzzle() {
    kaFinalSilhouettePuzzle* puzzle = getFinalSilhouettePuzzle();
    if (puzzle == nullptr) return;
    // Seeded before the puzzle starts, so that what it draws at random differs from one start to
    // the next.
    seedGameRandom(milliseconds());
    stopMusicTheme();
    playTheme(kFinalTheme);
    if (profile_ != nullptr) profile_->isfinalpuzzle = true;
    puzzle->setHost(this);
    puzzle->start(pda_);
    if (pda_ != nullptr) {
        // A full half hour, counted from zero, on a clock that is then paused: no time passes
        // until something else lets it run.
        if (kaClock* clock = pda_->getClock()) {
            pda_->setRelaxedMode(pda_->isRelaxed());
            clock->setLimit(kTimeLimitSeconds);
            clock->setElapsed(0.0f);
        }
        pda_->setClockPaused(true);
        pda_->showText(kaPda::kNoText);
        pda_->slideBarUp(1, 0.0f);
        setupPdaForMiniGame(false, true, true);
        // Stands after setupPdaForMiniGame so that these labels have the last word over what the
        // general set-up shows.
        showLabels(*pda_, {{kaPda::kLevelLabel, false},
                           {kaPda::kUnlimitedLevelLabel, false},
                           {kaPda::kFinalPuzzleLabel, true},
                           {kaPda::kRoundsLeftLabel, true},
                           {kaPda::kBonusGameLabel, false}});
        for (int i = 0; i < kaPda::kLockIcons; ++i) pda_->setLockIconVisible(false, i, false);
        pda_->refreshLabel(kaPda::kAllLabels);
    }
    // Outside the panel's block, so the puzzle can be paused even when there is no panel.
    setPauseTarget(puzzle);
}

void kaApplication::startFinalPuzzle() {
    kaFinalPuzzle* puzzle = getFinalPuzzle();
    if (puzzle == nullptr || profile_ == nullptr) return;
    seedGameRandom(milliseconds());
    // Unlike the silhouette puzzle's start, this one lets the final theme play on if it is already
    // running, so the music does not begin again between stages.
    if (musicTheme_ != kFinalTheme) {
        stopMusicTheme();
        playTheme(kFinalTheme);
    }
    profile_->isfinalpuzzle = true;
    puzzle->setHost(this);
    // Both stages get the panel, whichever way the game came here.
    const bool stage3 = profile_->finalpuzzle == kStage3;
    // Only the value 2 starts stage 3; anything else, 0 included, starts stage 2. The choice is
    // made once and also decides how the panel's bars stand.
    if (stage3) {
        puzzle->startStage3(pda_);
    } else {
        puzzle->startStage2(pda_);
    }
    if (pda_ != nullptr) {
        // The clock's limit and elapsed time are left alone here, so time already used carries
        // over into the stage.
        if (pda_->getClock() != nullptr) pda_->setRelaxedMode(pda_->isRelaxed());
        pda_->setClockPaused(true);
        pda_->slideBarDown(0, 0.0f);
        // Bar 1 is up in stage 3 and down in stage 2. It is set in both cases because the previous
        // page or stage may have left it either way.
        if (stage3) {
            pda_->slideBarUp(1, 0.0f);
        } else {
            pda_->slideBarDown(1, 0.0f);
        }
        pda_->showText(kaPda::kNoText);
        setupPdaForMiniGame(false, true, true);
        showLabels(*pda_, {{kaPda::kLocksPickedLabel, true},
                           {kaPda::kLocksPickedData, true},
                           {kaPda::kLevelLabel, false},
                           {kaPda::kUnlimitedLevelLabel, false},
                           {kaPda::kFinalPuzzleLabel, true},
                           {kaPda::kRoundsLeftLabel, true},
                           {kaPda::kBonusGameLabel, false}});
        for (int i = 0; i < kaPda::kLockIcons; ++i) pda_->setLockIconVisible(false, i, false);
        pda_->refreshLabel(kRefreshCounters);
    }
    setPauseTarget(puzzle);
}

// --- First-time help ---

void kaApplication::showHowToPlayFinalPuzzle(bool stageThree) {
    if (stageThree) {
        // Switches between two themes: the final jigsaw's gives way to the final one, and any
        // other gives way to the jigsaw's. This happens before the dialog is looked up, so the
        // music changes even if there is no dialog.
        const int theme = musicTheme_ == kFinalJigSawTheme ? kFinalTheme : kFinalJigSawTheme;
        stopMusicTheme();
        playTheme(theme);
    }
    kaLeaveDialog* dialog = getDialog(stageThree ? L"howToPlayFinalPuzzleDlg3" : L"howToPlayFinalPuzzleDlg2");
    // Leaves before the page is made inactive; otherwise the player would face a locked page with
    // no dialog to close.
    if (dialog == nullptr) return;
    setPageInteractive(false);
    showDialog(dialog, kDialogEffect, kDialogSeconds);
}

void kaApplication::showHowToPlayFinalPuzzle1() {
    kaLeaveDialog* dialog = getDialog(L"howToPlayFinalPuzzleDlg1");
    if (dialog == nullptr) return;
    setPageInteractive(false);
    showDialog(dialog, kDialogEffect, kDialogSeconds);
}

// --- Stage ends ---

void kaApplication::showFinalPuzzleStageComplete(const wchar_t* dialogId, int nextStage) {
    if (kaLeaveDialog* dialog = getDialog(dialogId)) {
        setPageInteractive(false);
        transitionDelay_ = kStageDialogDelay;
        showDialog(dialog, kDialogEffect, kDialogSeconds);
    }
    // Outside the dialog's block: progress is kept even when the dialog is missing, and the next
    // startFinalPuzzle reads it to choose the stage.
    if (profile_ != nullptr) profile_->finalpuzzle = nextStage;
}

void kaApplication::showFinalPuzzleStage1Complete() {
    showFinalPuzzleStageComplete(L"finalPuzzleCompleteStage1Dlg", kStage2);
}

void kaApplication::showFinalPuzzleStage2Complete() {
    // Stores 2, the one value that makes startFinalPuzzle begin stage 3.
    showFinalPuzzleStageComplete(L"finalPuzzleCompleteStage2Dlg", kStage3);
}

void kaApplication::showFinalPuzzleStage3Complete() {
    kaLeaveDialog* dialog = getDialog(L"finalPuzzleCompleteStage3Dlg");
    if (dialog == nullptr) return;
    if (pda_ != nullptr) {
        // The page stays active under this message, so just the menu and pause buttons are locked.
        // The profile's stage is not changed, as no further one follows.
        pda_->setButtonEnabled(kaPda::kMenuButton, false);
        pda_->setButtonEnabled(kaPda::kPauseButton, false);
    }
    transitionDelay_ = kStage3DialogDelay;
    // A toast: it closes itself after its time.
    dialog->arm();
    dialog->open();
}

bool kaApplication::isFinalPuzzleStage3DialogOpen() {
    kaLeaveDialog* dialog = getDialog(L"finalPuzzleCompleteStage3Dlg");
    return dialog != nullptr && dialog->isOpen();
}

}  // namespace lum
