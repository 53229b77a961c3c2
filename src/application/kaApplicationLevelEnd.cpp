// The level's end: the mini-game won, the clue, the level summary with its
// time bonus, and the next level's map; the end of an unlimited mode.
#include <algorithm>

#include "application/kaApplication.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "application/kaWinContainer.h"
#include "base/ContentText.h"
#include "base/Numbers.h"
#include "controls/xuiFrame.h"
#include "scenes/kaCluesFoundContainer.h"
#include "scenes/kaEyeSpyArea.h"
#include "widgets/kaClock.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"

namespace lum {
namespace {

// Carries the player from a won mini-game to the next level. onMiniGameWon books the win, moves
// the catalogue on and opens the clue dialog; onClueFoundOk leads into onLevelComplete, which
// works out the time bonus and opens the summary; onLevelSummaryOk resets score and clock, saves,
// and changes to the map or the final silhouette puzzle. The profile holds the state between these
// steps, above all isfinalpuzzle, set when no next level is left and read when the summary is
// confirmed. By the time the summary opens, currentLevel_ is already the next level, if there is
// one.
constexpr int kMapScreen = 7;
constexpr int kFinalSilhouetteScreen = 23;
constexpr int kObjectsWithoutLevel = 10;
constexpr float kSummarySeconds = 0.2f;
constexpr float kSummaryDelay = 0.25f;
constexpr int kClueEffect = 1;
constexpr int kSummaryEffect = 8;
constexpr int kSpotDiffPage = 4;
constexpr int kPlacePage = 7;
constexpr float kPlaceWonDelay = 1.0f;

}  // namespace

// An index other than 0 or 1, an empty slot and a node of another type all give null, so callers
// have one result to test.
kaWinContainer* kaApplication::getWinContainer(int i) const {
    return i >= 0 && i < 2 ? dynamic_cast<kaWinContainer*>(winContainers_[i]) : nullptr;
}

// The PDA and the win containers are handed the profile separately, so assigning profile_ alone
// would not tell them of a change. Null is passed on as it comes.
void kaApplication::setCurrentProfile(kaPlayerProfile* profile) {
    profile_ = profile;
    if (pda_ != nullptr) pda_->setProfile(profile);
    for (int i = 0; i < 2; ++i) {
        if (kaWinContainer* win = getWinContainer(i)) win->setProfile(profile);
    }
}

void kaApplication::onMiniGameWon() {
    if (profile_ == nullptr || !hasCurrentLevel()) return;
    if (pda_ != nullptr) pda_->setClockPaused(true);
    // The score runs on through the mini-game, so its own share is the difference: a total of 5200
    // over a level score of 4000 gives 1200.
    if (score_ != nullptr) profile_->minigamescore = score_->getScore() - profile_->levelscore;
    profile_->perfectsearch = 0;
    profile_->pickedobjectslevels = 0;
    profile_->isnewlevel = true;
    profile_->isminigame = false;
    // Read before moveToNextLevel replaces currentLevel_; taken later it would be the next level's
    // clue.
    const int clue = currentLevelClue();
    // The campaign's finds and visits start again with the next level.
    if (eyeSpyArea_ != nullptr) eyeSpyArea_->clearPickedRecords(false);
    profile_->visitedScenes[0].clear();
    if (moveToNextLevel()) {
        profile_->level += 1;
        profile_->invalidateRect(profile_->getRect(false));
        if (map_ != nullptr) {
            map_->resetSceneButtons();
            map_->showSceneGroup(currentLevel_, profile_->playingUnlimited);
        }
    } else {
        profile_->isfinalpuzzle = true;
    }
    transitionDelay_ = 0.0f;
    kaLeaveDialog* dialog = getDialog(L"clueFoundDlg");
    auto* clues = dialog != nullptr ? dynamic_cast<kaCluesFoundContainer*>(dialog->getOverlay()) : nullptr;
    // Progress is booked by now, so without the dialog or its clue overlay only the display is
    // dropped. The page keeps its input, because it is switched off after this test.
    if (clues == nullptr) return;
    clues->prepare(clue);
    setPageInteractive(false);
    showDialog(dialog, kClueEffect, 0.0f);
    clues->show();
}

void kaApplication::onClueFoundOk() {
    if (kaLeaveDialog* dialog = getDialog(L"clueFoundDlg")) {
        if (xuiFrame* frame = dialog->getFrame()) frame->setFlagBits(kNodeRender, true);
    }
    onLevelComplete();
}

// The dialog, profile and PDA are tested before anything is counted, so a call that can't show the
// summary changes nothing. Each call that passes adds a clue and the elapsed time to the running
// totals, so it must run once per level.
void kaApplication::onLevelComplete() {
    kaLeaveDialog* summary = getDialog(L"levelSummaryDlg");
    if (summary == nullptr || profile_ == nullptr || pda_ == nullptr) return;
    profile_->clues += 1;
    if (kaClock* clock = pda_->getClock()) {
        profile_->leveltime = clock->getElapsed();
        profile_->time += clock->getElapsed();
        if (score_ != nullptr) {
            // Over the limit the bonus is none, never a loss.
            const int spare = static_cast<int>(clock->getLimit()) - static_cast<int>(profile_->leveltime);
            // Both times are cut to whole numbers first. With a limit of 300 and 250.9 elapsed, 50
            // are spare, and a constant of 10 gives 500. With 320 elapsed the product is -200,
            // which the next line raises to 0; relaxed mode gets 0 either way.
            const int bonus = spare * score_->getConstant(ScoreConstant::LevelTimeBonus);
            profile_->leveltimebonus = options_.isRelaxedMode() ? 0 : std::max(0, bonus);
        }
    }
    if (kaWinContainer* win = getWinContainer(0)) win->prepare(options_.isRelaxedMode());
    saveHighScores();
    setPageInteractive(false);
    transitionDelay_ = kSummaryDelay;
    showDialog(summary, kSummaryEffect, kSummarySeconds, &kaApplication::onLevelSummaryShown);
}

// Handed to showDialog as the callback of the summary's effect. The isOpen test keeps the win
// container from appearing for a summary that has been closed meanwhile.
void kaApplication::onLevelSummaryShown() {
    kaLeaveDialog* summary = getDialog(L"levelSummaryDlg");
    kaWinContainer* win = getWinContainer(0);
    if (win != nullptr && summary != nullptr && summary->isOpen()) win->show(summary);
}

// The current-level test passes after the last level too, because moveToNextLevel leaves
// currentLevel_ on it when there is no next one. The final puzzle is therefore still reached from
// here.
void kaApplication::onLevelSummaryOk() {
    if (pda_ == nullptr || profile_ == nullptr || !hasCurrentLevel()) return;
    if (score_ != nullptr) score_->setScore(0);
    if (kaClock* clock = pda_->getClock()) {
        // currentLevel_ has already moved on, so this is the time of the level about to be played,
        // not of the one just summed up.
        clock->setLimit(static_cast<float>(currentLevelTime()));
        clock->setElapsed(0.0f);
    }
    profile_->levellocks = 0;
    // Saving comes before the branch below, so both the map and the final puzzle start from a
    // stored profile.
    saveProfile(true);
    if (pda_->getProfile() != nullptr) {
        xuiLabel* label = pda_->getLabel(kaPda::kLevelLabel);
        const xuiLabel* format = pda_->getFormat(kaPda::kLevelLabel);
        if (label != nullptr) {
            // The format label keeps the template, so the visible caption can be written anew for
            // each level number. Without one, the label's own caption serves as the template.
            const std::wstring& text = format != nullptr ? format->getCaption() : label->getCaption();
            label->setCaption(formatContentText(text, {profile_->level}).c_str());
        }
    }
    if (!profile_->isfinalpuzzle) {
        if (score_ != nullptr) {
            const int objects = currentLevelObjects();
            // A level that lists no objects resets the count with 10 instead of 0.
            score_->resetPerfect(objects > 0 ? objects : kObjectsWithoutLevel);
        }
        changeScreen(kMapScreen);
        return;
    }
    saveHighScores();
    profile_->isfinalpuzzle = true;
    profile_->finalpuzzle = 0;
    loadFinalSilhouettePuzzle(L"finalsilhouettepuzzle.msl");
    changeScreen(kFinalSilhouetteScreen);
}

void kaApplication::onPlaceGameWon() {
    transitionDelay_ = kPlaceWonDelay;
    // The scene modes end here; the level's own closing game goes on to its clue.
    if (page_ == kSpotDiffPage) return;
    // On this page a win counts only while the profile's isminigame is set. onMiniGameWon clears
    // that flag, so a second report of the same win stops here.
    if (page_ == kPlacePage && (profile_ == nullptr || !profile_->isminigame)) return;
    onMiniGameWon();
}

void kaApplication::onFinalJigSawWon() {
    saveHighScores();
    if (profile_ != nullptr) {
        profile_->isminigame = false;
        profile_->isfinalpuzzle = true;
    }
    kaLeaveDialog* dialog = getDialog(L"finalJigSawGameCompleteDlg");
    if (dialog == nullptr) return;
    setPageInteractive(false);
    showDialog(dialog, kClueEffect, kSummarySeconds);
}

void kaApplication::showPerfectSearchBonus() {
    const bool effectRuns = effectCallback_ == &kaApplication::dialogEffectStep;
    kaLeaveDialog* rankUp = getDialog(L"rankUpDlg");
    kaLeaveDialog* bonus = getDialog(L"perfectSearchBonusDlg");
    // A call during a dialog effect or over the open rank-up dialog is dropped, not queued, so the
    // bonus doesn't open on top of either.
    if (effectRuns || (rankUp != nullptr && rankUp->isOpen()) || bonus == nullptr) return;
    setFloatingPointsPaused(true, false);
    bonus->arm();
    bonus->open();
    if (pda_ != nullptr) pda_->setClockPaused(true);
}

// The count goes down even without a PDA to show it; only the label depends on one.
void kaApplication::onObjectPlaced() {
    if (profile_ == nullptr) return;
    profile_->objects -= 1;
    if (pda_ == nullptr || pda_->getProfile() == nullptr) return;
    if (xuiLabel* items = pda_->getLabel(kaPda::kItemsData)) items->setCaption(formatNumber(profile_->objects).c_str());
}

// The total is only displayed here, as pickedobjectsunlimited stands on the profile. This method
// itself takes one off objects alone, through onObjectPlaced.
void kaApplication::onObjectFound() {
    onObjectPlaced();
    if (profile_ == nullptr || pda_ == nullptr || pda_->getProfile() == nullptr) return;
    if (xuiLabel* total = pda_->getLabel(kaPda::kTotalItemsData))
        total->setCaption(formatNumber(profile_->pickedobjectsunlimited).c_str());
}

}  // namespace lum
