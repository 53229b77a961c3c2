// The campaign's road between the screens: starting or resuming an adventure,
// entering a scene from the map, preparing the main menu and the map each time
// their page is entered, the mission dialogs, losing a level, restarting, and
// the end of the mission, which prepares the next game.
#include <memory>
#include <string>

#include "application/kaApplication.h"
#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "application/kaShown.h"
#include "base/ContentText.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "scenes/kaEyeSpyArea.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaClock.h"
#include "widgets/kaImageFader.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaMainMenu.h"
#include "widgets/kaMap.h"
#include "widgets/kaPauseButton.h"
#include "widgets/kaPda.h"
#include "widgets/kaUnpauseHotSpot.h"

namespace lum {

namespace {

// Page numbers and screen numbers are two separate series: page_ is compared with the page
// constants, changeScreen takes the screen constants. The map is page 2 but screen 7, the eye-spy
// scene page 3 but screen 8. Both series are plain ints, so the compiler does not notice a mix-up.
constexpr int kMapPage = 2;
constexpr int kEyeSpyPage = 3;
constexpr int kFinalPuzzlePage = 17;
constexpr int kMainMenuScreen = 6;
constexpr int kMapScreen = 7;
constexpr int kEyeSpyScreen = 8;
constexpr int kSpotDiffScreen = 9;
constexpr int kPlaceScreen = 12;
constexpr int kFinalPuzzleScreen = 22;
constexpr int kFinalSilhouetteScreen = 23;
constexpr float kMapTransitionDelay = 0.9f;
constexpr float kBeginLevelClose = 0.25f;
constexpr int kPanelLabelsWithProfile = 17;  // labels 0 to 16
constexpr int kSummaryCardIndex = 2;         // where the mission summary holds the player's card
// These values match the literals 0, 1 and 2 that the menu's mode buttons hand to chooseSceneKind,
// and startScene switches on the stored number. Renumbering here means changing those calls as
// well.
enum SceneKind : int { kHiddenObjects = 0, kPlaceObjects = 1, kSpotDifference = 2 };

// Hiding a fader hides the labels it fades with it; showing shows the fader alone.
void showFader(kaImageFader* fader, bool shown) {
    // A fader the menu does not have is skipped, so setupMainMenu can pass each lookup result on
    // unchecked.
    if (fader == nullptr) return;
    setShown(fader, shown);
    if (shown) return;
    for (int i = 0; i < kaImageFader::kLabels; ++i) setShown(fader->getLabel(i), false);
}

// A missing dialog counts as closed, which lets callers test the result of getDialog directly.
bool isOpen(const kaLeaveDialog* dialog) { return dialog != nullptr && dialog->isOpen(); }

}  // namespace

// --- Starting ---

void kaApplication::startAdventure() {
    // 1. Nobody to play: a new player first.
    if (profile_ == nullptr) {
        // Both flags steer newPlayerOkBtn and must be false before the dialog opens. With them
        // cleared that command creates the player and calls startAdventure again, this time with a
        // profile. A flag left true would lead back to the player list or on to the options
        // instead.
        newPlayerFromList_ = false;
        optionsAfterNewPlayer_ = false;
        showNewPlayerDialog(false);
        return;
    }
    // 2. A finished campaign asks before it starts again.
    if (!gameCompleted_ && profile_->isgamerestarted) {
        // The answer comes back through restartGameYesBtn, which clears isgamerestarted and calls
        // startAdventure again, so the second pass gets beyond this test. While gameCompleted_ is
        // set the question is skipped and step 3 clears the flag itself.
        showRestartGame();
        return;
    }
    // 3.
    if (gameCompleted_) {
        profile_->isgamerestarted = false;
        profile_->setScore(0);
        profile_->setLevelScore(0);
    }
    // 4.
    gameCompleted_ = false;
    // Cleared before the levels load and before the screen changes, because setupMap picks the
    // unlimited or the campaign panel from this flag.
    profile_->playingUnlimited = false;
    loadLevels(true);
    // 5. The last level's final stages.
    if (profile_->isfinalpuzzle) {
        // Stage 0 is the silhouette puzzle, and every other value resumes the final puzzle. The
        // puzzle is loaded before its screen is entered, and the return below means that these
        // stages do not need a current level.
        if (profile_->finalpuzzle == 0) {
            loadFinalSilhouettePuzzle(L"finalsilhouettepuzzle.msl");
            changeScreen(kFinalSilhouetteScreen);
        } else {
            loadFinalPuzzle(L"finalpuzzle.msl");
            changeScreen(kFinalPuzzleScreen);
        }
        return;
    }
    // 6. A level whose catalogue or entry is missing stays on the main menu.
    if (currentLevel_ == nullptr) return;
    if (profile_->isminigame) {
        // A campaign left inside a mini-game resumes there. The level's time limit is set here
        // because this path bypasses the map, where setupMapPanel would set it.
        startMiniGameLevel();
        if (pda_ != nullptr && pda_->getClock() != nullptr)
            pda_->getClock()->setLimit(static_cast<float>(currentLevel_->time));
    } else {
        changeScreen(kMapScreen);
    }
}

// Enters the scene picked on the map. The screen follows from sceneKind_, which chooseSceneKind
// sets, and not from the scene's name, so one location can open as any of the three kinds of game.
void kaApplication::startScene(const std::wstring& name) {
    // 1.
    for (const wchar_t* id : {L"howToPlayGameDlg", L"continueMissionDlg"}) {
        // Either dialog may still lie over the map when a scene is chosen. A duration of 0 closes
        // it at once, so it does not linger into the screen change.
        kaLeaveDialog* dialog = getDialog(id);
        if (isOpen(dialog)) hideDialog(dialog, 0.0f);
    }
    // 2. In the unlimited modes the scene is a location of the catalogue.
    sceneName_ = name;
    // Only the unlimited catalogue replaces the current level here. In the campaign currentLevel_
    // stays what it was, since one level covers several scenes.
    if (levels_ != nullptr && levels_->getMode() == kaLevels::kUnlimited) currentLevel_ = levels_->findByLocation(name);
    // 3. and 4.
    transitionDelay_ = 0.0f;
    // Place and spot-the-difference scenes are loaded before their screen is entered, while hidden
    // objects just changes the screen. A kind outside the three changes no screen, although
    // sceneName_ has been replaced by then.
    switch (sceneKind_) {
    case kHiddenObjects: changeScreen(kEyeSpyScreen); break;
    case kPlaceObjects:
        loadPlaceScene(sceneName_);
        changeScreen(kPlaceScreen);
        break;
    case kSpotDifference:
        loadSpotDiffScene(sceneName_);
        changeScreen(kSpotDiffScreen);
        break;
    default: break;
    }
}

// --- Entering the main menu and the map ---

void kaApplication::setupMainMenu() {
    // 1.
    if (mainMenu_ == nullptr) return;
    transitionDelay_ = 0.0f;
    showVersionText_ = false;
    kaMainMenu& menu = *mainMenu_;
    if (profile_ != nullptr) {
        // 2. A game under way continues; a new one starts.
        const bool underWay = !profile_->isfirsttimemap && !profile_->isgamerestarted &&
                              !profile_->isfirsttimerestartgame;
        // The two faders of a pair get opposite values, so one shows and the other hides with its
        // labels. After restartLevel has set isfirsttimemap, underWay is false and kLevelsStart
        // shows. Once the first map visit has cleared it, and both restart flags are clear,
        // kLevelsPlayed takes over.
        showFader(menu.getFader(kaMainMenu::kLevelsStart), !underWay);
        showFader(menu.getFader(kaMainMenu::kLevelsPlayed), underWay);
        // Winning the campaign sets both unlock flags in onMissionDialogDone. Each mode has
        // separate enabled and disabled buttons that trade places, and the commands behind the
        // enabled ones test the same flags again.
        const bool seekFind = profile_->isunlimitedsafunlocked;
        const bool bonus = profile_->isunlimitedbonusunlocked;
        showFader(menu.getFader(kaMainMenu::kUnlimitedLocked), !seekFind);
        showFader(menu.getFader(kaMainMenu::kUnlimitedStart), seekFind);
        showFader(menu.getFader(kaMainMenu::kBonusLocked), !bonus);
        showFader(menu.getFader(kaMainMenu::kBonusStart), bonus);
        setShown(menu.getLockPicture(kaMainMenu::kUnlimitedLock), !seekFind);
        setShown(menu.getModeButton(kaMainMenu::kUnlimitedEnabled), seekFind);
        setShown(menu.getModeButton(kaMainMenu::kUnlimitedDisabled), !seekFind);
        setShown(menu.getLockPicture(kaMainMenu::kBonusLock), !bonus);
        setShown(menu.getModeButton(kaMainMenu::kBonusEnabled), bonus);
        setShown(menu.getModeButton(kaMainMenu::kBonusDisabled), !bonus);
    } else {
        // 3. Both modes locked; the level faders keep their state.
        setShown(menu.getLockPicture(kaMainMenu::kBonusLock), true);
        setShown(menu.getLockPicture(kaMainMenu::kUnlimitedLock), true);
        setShown(menu.getModeButton(kaMainMenu::kUnlimitedEnabled), false);
        setShown(menu.getModeButton(kaMainMenu::kBonusEnabled), false);
        setShown(menu.getModeButton(kaMainMenu::kUnlimitedDisabled), true);
        setShown(menu.getModeButton(kaMainMenu::kBonusDisabled), true);
    }
    // 4.
    menu.startAnimation();
}

void kaApplication::setupMap() {
    // 1.
    if (map_ == nullptr) return;
    transitionDelay_ = kMapTransitionDelay;
    showVersionText_ = false;
    // Without a profile the map is prepared as a campaign map.
    const bool unlimited = profile_ != nullptr && profile_->playingUnlimited;
    // 2. The location just played shows its sets left.
    if (eyeSpyArea_ != nullptr && profile_ != nullptr && levels_ != nullptr && unlimited) {
        const std::wstring& scene = eyeSpyArea_->getSceneName();
        // The map is given the part behind the first underscore, the profile the whole name. A
        // scene "a_b_c" becomes "b_c" for the map. A name without an underscore updates no
        // location, but the total below is still recomputed.
        const size_t underscore = scene.find(L'_');
        if (underscore != std::wstring::npos)
            map_->applySceneProgress(scene.substr(underscore + 1),
                                     profile_->getSetsInLocation(profile_->unlimitedmode, scene));
        // Summed afresh rather than counted up, so entering the map repeatedly does not inflate
        // the total. This comes before setupMapPanel, which refreshes the panel's labels.
        profile_->pickedobjectsunlimited = profile_->sumSetsInLocations(profile_->unlimitedmode);
    }
    // 3. The panel.
    if (pda_ != nullptr) setupMapPanel(unlimited);
    // 4. Pausing freezes the map.
    if (auto* button = dynamic_cast<kaPauseButton*>(pauseButton_)) button->setUnderlay(map_);
    // The button that pauses and the hot spot that resumes must work on the same node. Each page
    // that can be paused therefore sets both, as showMissionSummary does with its own page.
    if (auto* hotSpot = dynamic_cast<kaUnpauseHotSpot*>(unpauseHotSpot_)) hotSpot->setUnderlay(map_);
}

// Needs pda_ and map_ to be set, as it uses both unchecked; setupMap tests them before the call.
void kaApplication::setupMapPanel(bool unlimited) {
    kaPda& pda = *pda_;
    kaClock* clock = pda.getClock();
    const bool firstVisit = profile_ != nullptr && profile_->isfirsttimemap;
    // 3.1
    if (clock != nullptr) pda.setRelaxedMode(pda.isRelaxed());
    // 3.2
    if (!unlimited) {
        if (clock != nullptr && currentLevel_ != nullptr) clock->setLimit(static_cast<float>(currentLevel_->time));
        computeItemsLeft();
    }
    // 3.3 From the scene the level's end background shows, else its start.
    map_->hidePageIcons();
    // page_ is read as the page the player comes from, so this has to run before page_ turns into
    // the map's number. Without a current level background 1 is used.
    map_->showLevelBackground(currentLevel_ != nullptr ? currentLevel_->mapbg : 1, page_ != kEyeSpyPage);
    // 3.4
    for (int i = 0; i < kaPda::kLockIcons; ++i) pda.setLockIconVisible(unlimited, i, false);
    // 3.5
    if (clock != nullptr && clock->hasFlags(kNodeFrozenBits)) clock->freeze();
    // 3.6
    pda.setButtonEnabled(kaPda::kMapButton, false);
    pda.setButtonEnabled(kaPda::kHintButton, false);
    // 3.7
    const bool enabled = unlimited || !firstVisit;
    // On the campaign's first map visit pause and menu are disabled here, because the mission
    // dialog comes first. The unlimited modes ignore the first-visit flag.
    pda.setButtonEnabled(kaPda::kPauseButton, enabled);
    pda.setButtonEnabled(kaPda::kMenuButton, enabled);
    // Shown and enabled are separate states. Map and hint become visible here too, although they
    // were disabled above.
    for (int i : {kaPda::kMenuButton, kaPda::kPauseButton, kaPda::kHintButton, kaPda::kMapButton})
        setShown(pda.getButton(i), true);
    // 3.8
    if (unlimited) {
        pda.showTextPanel(1);
    } else if (!firstVisit) {
        pda.showTextPanel(0);
    } else {
        // The first visit starts without a text. onBeginLevelClosed or resumeMap brings up the
        // text panel once the dialogs are closed.
        pda.showText(kaPda::kNoText);
        pda.slideBarDown(0, 0.0f);
    }
    // 3.9
    pda.showCounters(!unlimited, unlimited);
    pda.setTotalItemsVisible(unlimited);
    // Another page may have left these two labels showing, for instance setPdaForPage with the
    // bonus label on page 14.
    setShown(pda.getLabel(kaPda::kFinalPuzzleLabel), false);
    setShown(pda.getLabel(kaPda::kBonusGameLabel), false);
    if (unlimited) {
        setShown(pda.getLabel(kaPda::kUnlimitedLevelLabel), true);
    } else {
        setShown(pda.getLabel(kaPda::kLevelLabel), true);
    }
    // 3.10
    if (pda.getProfile() != nullptr) {
        for (int i = 0; i < kPanelLabelsWithProfile; ++i) pda.refreshLabel(i);
    }
    // On the first visit this call is left out; resumeMap makes it when the how-to-play dialog has
    // closed.
    if (score_ != nullptr && profile_ != nullptr && !firstVisit) pda.setPlayerInfo(score_->getScore());
}

// The summary page holds the player's card third and stands still under the panel.
void kaApplication::showMissionSummary() {
    // The player profile is itself a node owned by its parent. It is moved only while it already
    // hangs under the summary page.
    if (missionSummary_ != nullptr && profile_ != nullptr && profile_->getParent() == missionSummary_) {
        std::unique_ptr<xuiControl> card = missionSummary_->removeChild(profile_);
        std::unique_ptr<xuiControl> refused = missionSummary_->insertChild(std::move(card), kSummaryCardIndex);
        // When the insertion is refused, the card comes back and is appended instead. Letting the
        // pointer go out of scope would destroy the node and leave profile_ dangling.
        if (refused) missionSummary_->addChild(std::move(refused));
    }
    resetHintRecharge();
    setPdaButtonsEnabled(false);
    if (pda_ != nullptr && pda_->getClock() != nullptr && pda_->getClock()->hasFlags(kNodeFrozenBits))
        pda_->getClock()->freeze();
    if (auto* button = dynamic_cast<kaPauseButton*>(pauseButton_)) button->setUnderlay(missionSummary_);
    if (auto* hotSpot = dynamic_cast<kaUnpauseHotSpot*>(unpauseHotSpot_)) hotSpot->setUnderlay(missionSummary_);
}

// --- The mission dialogs ---

void kaApplication::onMissionDialogDone() {
    // 1. The start of the mission.
    kaLeaveDialog* start = getDialog(L"startMissionDlg");
    if (page_ == kMapPage && isOpen(start)) {
        // The rest of the start waits for the callback, which runs after the dialog has closed.
        // That is why this branch returns without freeing the page.
        hideDialog(start, kBeginLevelClose, &kaApplication::onBeginLevelClosed);
        return;
    }
    // 3. Anywhere else nothing happens.
    kaLeaveDialog* end = getDialog(L"endMissionDlg");
    if (page_ != kFinalPuzzlePage || !isOpen(end)) return;
    // 2. The campaign is won.
    hideDialog(end, 0.0f);
    setPageInteractive(true);
    if (profile_ != nullptr) {
        kaPlayerProfile& p = *profile_;
        if (pda_ != nullptr && score_ != nullptr) {
            // The total has to be built and saved before the profile is reset for the next game
            // below. With a score of 1200 and 300 on the clocked level, the profile holds 1500
            // when saveHighScores runs, and 0 afterwards.
            p.setLevelScore(score_->getScore());
            p.setScore(p.levelscore + p.score);
            saveHighScores();
            score_->setScore(0);
        }
        // The next game: the other game set from its first level.
        const bool first = p.gamesplayed == 0;
        // Taken from gamesplayed before it is raised below. After the first win gameCompleted_ is
        // true and startAdventure goes straight into the next game; after later wins it is false,
        // so isgamerestarted makes startAdventure ask first.
        gameCompleted_ = first;
        p.isfirsttimerestartgame = first;
        p.isgamerestarted = true;
        p.isfinalpuzzle = false;
        p.finalpuzzle = 0;
        p.level = 1;
        p.setLevelScore(0);
        p.setScore(0);
        p.isunlimitedsafunlocked = true;
        p.isunlimitedbonusunlocked = true;
        // Swaps between the two game sets; a value that is neither also leads to the first set.
        p.levels = p.levels == kaLevels::kFirstGameSet ? kaLevels::kLastGameSet : kaLevels::kFirstGameSet;
        p.gamesplayed += 1;
    }
    // Comes after the profile changes, because setupMainMenu reads the unlock and restart flags
    // when the menu is entered.
    changeScreen(kMainMenuScreen);
}

void kaApplication::onBeginLevelClosed() {
    if (profile_ == nullptr) return;
    if (profile_->gamesplayed == 0) {
        // showHowToPlayGame does nothing unless isfirsttimemap is still set, so the flag is
        // cleared after the call. The map stays covered until the dialog's button runs resumeMap.
        showHowToPlayGame();
        profile_->isfirsttimemap = false;
        return;
    }
    // A player who has finished a game before gets no help dialog, so the page is freed and the
    // background revealed right here.
    setPageInteractive(true);
    if (map_ != nullptr && currentLevel_ != nullptr)
        map_->revealLevelBackground(currentLevel_->mapbg, kaMap::kRevealSeconds);
    if (pda_ != nullptr) pda_->showTextPanel(profile_->playingUnlimited ? 1 : 0);
    profile_->isfirsttimemap = false;
}

// Runs as the callback of howToPlayMapOkBtn and finishes what onBeginLevelClosed left open for a
// first game. The background is revealed even without a panel or a profile.
void kaApplication::resumeMap() {
    if (map_ != nullptr && currentLevel_ != nullptr)
        map_->revealLevelBackground(currentLevel_->mapbg, kaMap::kRevealSeconds);
    if (pda_ == nullptr || profile_ == nullptr) return;
    pda_->showTextPanel(profile_->playingUnlimited ? 1 : 0);
    if (score_ != nullptr) pda_->setPlayerInfo(score_->getScore());
}

void kaApplication::showHowToPlayGame() {
    if (profile_ == nullptr || !profile_->isfirsttimemap) return;
    setPageInteractive(false);
    transitionDelay_ = 0.5f;
    showDialog(getDialog(L"howToPlayGameDlg"), 1, 0.1f);
}

void kaApplication::showRestartGame() { showDialog(getDialog(L"restartGameDlg"), 1, 0.2f); }

void kaApplication::showEndMission() {
    if (profile_ != nullptr) {
        if (auto* label = dynamic_cast<xuiLabel*>(findNode(L"endmissionplayername", kNodeLabel, mainDocument_)))
            label->assignCaption(profile_->username);
        if (pda_ != nullptr) {
            pda_->showText(kaPda::kNoText);
            if (kaClock* clock = pda_->getClock()) {
                // leveltime is replaced while time accumulates: 95 seconds on the clock and a time
                // of 600 give 695. A further call would add the clock's time once more.
                profile_->leveltime = clock->getElapsed();
                profile_->time += profile_->leveltime;
            }
        }
    }
    saveHighScores();
    // The page stays blocked until onMissionDialogDone frees it on the way to the main menu.
    setPageInteractive(false);
    transitionDelay_ = 1.0f;
    showDialog(getDialog(L"endMissionDlg"), 2, 0.5f);
}

void kaApplication::showFinishUnlimited() {
    if (profile_ == nullptr) return;
    setPageInteractive(false);
    const bool seekFind = profile_->unlimitedmode == 0;
    showDialog(getDialog(seekFind ? L"finishUnlimitedDlg" : L"finishBonusGameDlg"), 2, 0.05f);
    if (seekFind) {
        // The restarted flag makes the mode's menu button ask before it starts over, and the yes
        // button of that question clears it. The other branch does the same for the bonus game.
        profile_->isunlimitedsaffinish = false;
        profile_->isunlimitedsafrestarted = true;
    } else {
        profile_->isunlimitedbonusfinish = false;
        profile_->isunlimitedbonusrestarted = true;
    }
}

// --- Losing and restarting ---

void kaApplication::onGameLost() {
    // 1. The map has nothing to lose.
    if (page_ == kMapPage) return;
    // 2.
    if (profile_ != nullptr) {
        kaPlayerProfile& p = *profile_;
        if (score_ != nullptr) score_->setScore(0);
        p.setLevelScore(0);
        p.perfectsearch = 0;
        // The unlimited modes keep their finds after a loss; only the campaign gives the level's
        // progress back.
        if (!p.playingUnlimited) forgetLevelProgress();
    }
    // 3.
    if (eyeSpyArea_ != nullptr) {
        eyeSpyArea_->clearListSlots();
    }
    // 4.
    levelRestarted_ = true;
    // levelRestarted_ is set before this call, so it already holds when the map is entered.
    changeScreen(kMapScreen);
}

// The locks, found objects and visited scenes of the lost level are given back.
void kaApplication::forgetLevelProgress() {
    // Needs a profile; onGameLost tests for one before it calls.
    kaPlayerProfile& p = *profile_;
    if (currentLevel_ != nullptr) {
        for (const std::wstring& scene : currentLevel_->getScenes()) {
            p.unpickLock(0, scene);
            p.unpickLock(1, scene);
        }
    }
    // Takes back just the locks of this level: 9 in all with 4 from the level leaves 5. Zeroing
    // levellocks next keeps a second call from subtracting them again.
    p.locks -= p.levellocks;
    p.levellocks = 0;
    if (pda_ != nullptr) {
        // The pattern with the placeholders is kept apart from the visible label, whose caption is
        // overwritten with the finished text each time.
        const xuiLabel* format = pda_->getFormat(kaPda::kLocksPickedData);
        if (xuiLabel* label = pda_->getLabel(kaPda::kLocksPickedData); label != nullptr && format != nullptr)
            label->assignCaption(formatContentText(format->getCaption(), {p.locks, p.totalLocks}));
    }
    p.pickedobjectslevels = 0;
    p.sceneItems[0].clear();
    p.visitedScenes[0].clear();
    // The lost level's finds go with its lines, or the next visit would find them again.
    clearFoundRecords(false);
    // Otherwise startAdventure would resume in the mini-game of the level that was lost.
    p.isminigame = false;
    if (map_ != nullptr && currentLevel_ != nullptr) {
        map_->resetSceneButtons();
        map_->showSceneGroup(currentLevel_, p.playingUnlimited);
    }
}

void kaApplication::restartLevel() {
    if (pda_ != nullptr) {
        if (kaClock* clock = pda_->getClock()) clock->setElapsed(0.0f);
    }
    if (score_ != nullptr) score_->setScore(0);
    if (profile_ == nullptr) return;
    // The picked locks and both lock counters are cleared together, or the counts would no longer
    // agree with the locks still marked as picked.
    profile_->clearPickedLocks();
    profile_->locks = 0;
    profile_->levellocks = 0;
    profile_->leveltime = 0.0f;
    profile_->time = 0.0f;
    profile_->pickedobjectslevels = 0;
    profile_->clues = 0;
    // Makes the next map visit count as the first one: the panel starts without text, and the main
    // menu offers a start instead of a continuation.
    profile_->isfirsttimemap = true;
}

}  // namespace lum
