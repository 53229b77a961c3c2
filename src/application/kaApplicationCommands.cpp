// The button commands: every navigation button hands its value here, and
// the command of that name opens and closes dialogs, changes screens and
// starts modes. Also the options dialog, the help pages per page and the
// heads-up display's set-ups for the pages.
//
// The map, the spot-the-difference game, the memory board and the final puzzles are plain nodes until their
// classes exist: the commands that act on them are known names that skip
// that step.
#include <iterator>

#include "Audio.h"
#include "application/kaApplication.h"
#include "application/kaLevel.h"
#include "application/kaPlayerProfile.h"
#include "controls/xuiButton.h"
#include "controls/xuiCheckbox.h"
#include "controls/xuiLabel.h"
#include "controls/xuiSlider.h"
#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaClock.h"
#include "widgets/kaHScoreTable.h"
#include "widgets/kaLeaveDialog.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzle.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "widgets/kaListBox.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"
#include "widgets/kaSlider.h"

namespace lum {
namespace {

constexpr float kShortClose = 0.15f;
constexpr float kOpenSeconds = 0.2f;
// A negative alpha tells setSelectPlayerButtons to change the state and leave the captions as they
// are.
constexpr float kKeepAlpha = -1.0f;
constexpr float kDisabledCaptionAlpha = 0.6f;
// Positions of the two warnings among the children of the dialog's overlay. They depend on the
// order of the nodes in the dialog's document.
constexpr int kNewPlayerUsedWarning = 6;
constexpr int kNewPlayerEmptyWarning = 7;
// The checkbox state that counts as ticked; fillOptionsDialog writes this value or 0, and isTicked
// compares with it.
constexpr int kCheckTicked = 3;
constexpr int kListArrowPlayers = 5;
constexpr int kFinalPuzzleScreen = 22;

void scrollHighScores(kaApplication& app, int rows) {
    // Negative rows move towards the top of the table: the up arrow passes -1 and the down arrow
    // 1.
    if (kaHScoreTable* table = app.getHighScoreTable()) table->scrollBy(rows);
}

template <class T>
T* findIn(xuiNode* root, const wchar_t* id, int kind) {
    // Null comes back for a missing root, an unknown id or a node of another class, so one test at
    // the caller covers all three. The kind and T have to describe the same class of node.
    return root == nullptr ? nullptr : dynamic_cast<T*>(findNode(id, kind, root));
}

// Passes null on for a missing dialog, which findIn accepts, so the two calls can be nested
// without a test between them.
xuiNode* overlayOf(kaLeaveDialog* dialog) { return dialog == nullptr ? nullptr : dialog->getOverlay(); }

bool isTicked(const xuiCheckbox* box) { return box->getState() == kCheckTicked; }

// The heads-up display label shown or hidden through its flags.
void showLabel(kaPda* pda, int label, bool shown) {
    xuiLabel* node = pda->getLabel(label);
    if (node == nullptr) return;
    if (shown) {
        node->show();
    } else {
        node->hide();
    }
}

void showPdaButton(kaPda* pda, int button) {
    if (xuiButton* node = pda->getButton(button)) node->show();
}

}  // namespace

// --- The dispatcher ---

bool kaApplication::runCommand(CommandTable table, const std::wstring& value) {
    // Names are compared exactly and the first match wins. True means that the name was known,
    // even when the command itself decided to do nothing, so onButton stops searching.
    for (int i = 0; i < table.count; ++i) {
        if (value == table.commands[i].name) {
            table.commands[i].run(*this);
            return true;
        }
    }
    return false;
}

void kaApplication::onButton(const std::wstring& value) {
    // The tables are tried in this order and the search ends at the first hit. A name that appears
    // in two tables would run just the command of the earlier one.
    if (runCommand(playerCommands(), value) || runCommand(menuCommands(), value) || runCommand(gameCommands(), value))
        return;
    if (onInstructionsButton(value) || onHelpButton(value)) return;
    // The last result is dropped: a value that no table knows has no effect.
    runCommand(laterCommands(), value);
}

kaApplication::CommandTable kaApplication::playerCommands() {
    // The table is static because the returned CommandTable points into it after this method has
    // ended. The lambdas capture nothing and get the application as an argument; being written
    // inside a member function, they may use its private members.
    static const Command commands[] = {
        {L"newPlayerOkBtn",
         [](kaApplication& app) {
             const std::wstring name = app.enteredPlayerName();
             const bool blank = app.isPlayerNameBlank(name);
             // A blank name is not checked for uniqueness, and just one warning lights up: the
             // empty one for a blank name, the used one for a name that exists. The dialog stays
             // open for another try.
             if (blank || !app.isPlayerNameUnique(name)) {
                 app.setNewPlayerWarnings(!blank, blank);
                 return;
             }
             app.setSelectPlayerButtons(kButtonNormal, 1.0f);
             app.updateSelectPlayerLabels(true);
             app.setNewPlayerWarnings(false, false);
             app.createPlayer();
             // Creating a player changes the count that decides the arrows, so this comes after
             // createPlayer; a fifth player enables them.
             app.updateListArrows();
             kaLeaveDialog* dialog = app.getDialog(L"newPlayerDlg");
             // Three ways lead on from here. A dialog opened from the player list closes back onto
             // it, one opened by the options button goes on to the options, and one opened by
             // startAdventure returns there, now with a player.
             if (app.newPlayerFromList_) {
                 app.hideDialog(dialog, kShortClose);
                 return;
             }
             app.hideDialog(dialog, 0.0f);
             // The profile is loaded before the menu is refreshed, so the menu shows the new
             // player's state.
             if (app.profile_ != nullptr) app.loadProfile(app.profile_->filename);
             app.refreshMainMenu();
             if (app.optionsAfterNewPlayer_) {
                 kaLeaveDialog* options = app.getDialog(L"mainOptionsDlg");
                 app.fillOptionsDialog(options);
                 app.showDialog(options, 8, kOpenSeconds);
             } else {
                 app.startAdventure();
             }
         }},
        {L"selectPlayerDeleteBtn",
         [](kaApplication& app) {
             // Row 0 is the entry that creates a player, as selectPlayerOkBtn shows, and a
             // negative row means that nothing is selected. Players start at row 1.
             if (app.selectedPlayerRow() <= 0) return;
             // The list's buttons rest while the question is open. Both answers,
             // deletePlayerYesBtn and deletePlayerNoBtn, set them back to normal with full caption
             // alpha.
             app.setSelectPlayerButtons(kButtonDisabled, kDisabledCaptionAlpha);
             kaLeaveDialog* dialog = app.getDialog(L"deleteDlg");
             if (auto* label = findIn<xuiLabel>(overlayOf(dialog), L"deletedialogplayername", kNodeLabel))
                 label->setCaption((L"\"" + app.selectedPlayerName() + L"\"").c_str());
             app.showDialog(dialog, 1, kOpenSeconds);
         }},
        // Without a list box or a selected row there is no player to read.
        {L"selectPlayerOkBtn",
         [](kaApplication& app) {
             const int row = app.selectedPlayerRow();
             if (row < 0) return;
             if (row == 0) {
                 app.showNewPlayerDialog(true);
                 return;
             }
             app.selectPlayer();
             app.setupMainMenu();
         }},
        {L"selectPlayerCancelBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"selectPlayerDlg"), kShortClose);
             app.refreshMainMenu();
         }},
        {L"deletePlayerYesBtn",
         [](kaApplication& app) {
             app.setSelectPlayerButtons(kButtonNormal, 1.0f);
             // The row is tested again, since the entry for a new player must not be deleted.
             if (app.selectedPlayerRow() > 0) app.deletePlayer();
             app.updateSelectPlayerLabels(false);
             app.hideDialog(app.getDialog(L"deleteDlg"), kShortClose);
             // Needs the count after the deletion: going from five players to four disables the
             // arrows.
             app.updateListArrows();
         }},
        {L"selectPlayerBtn",
         [](kaApplication& app) {
             app.updateSelectPlayerLabels(false);
             app.setSelectPlayerButtons(kButtonNormal, kKeepAlpha);
             app.updateListArrows();
             // These flags make a new player created from this list return to the list, rather
             // than to the options or the campaign.
             app.optionsAfterNewPlayer_ = false;
             app.newPlayerFromList_ = true;
             app.showDialog(app.getDialog(L"selectPlayerDlg"), 8, kOpenSeconds);
         }},
        {L"deletePlayerNoBtn",
         [](kaApplication& app) {
             app.setSelectPlayerButtons(kButtonNormal, 1.0f);
             app.hideDialog(app.getDialog(L"deleteDlg"), kShortClose);
         }},
        {L"newPlayerCancelBtn",
         [](kaApplication& app) {
             app.setSelectPlayerButtons(kButtonNormal, 1.0f);
             app.setNewPlayerWarnings(false, false);
             app.hideDialog(app.getDialog(L"newPlayerDlg"), kShortClose);
         }},
    };
    return {commands, static_cast<int>(std::size(commands))};
}

kaApplication::CommandTable kaApplication::menuCommands() {
    static const Command commands[] = {
        {L"adventureBtn", [](kaApplication& app) { app.startAdventure(); }},
        {L"unlimitedBtn",
         [](kaApplication& app) {
             kaPlayerProfile* profile = app.profile_;
             // The menu shows the enabled button under the same flag; the test here also covers a
             // missing profile.
             if (profile == nullptr || !profile->isunlimitedsafunlocked) return;
             // A finished run is not started over without asking. restartUnlimitedYesBtn clears
             // the flag and starts the mode itself.
             if (profile->isunlimitedsafrestarted) {
                 app.showRestartUnlimited(0);
                 return;
             }
             // The mode is written to the profile before the map screen is requested, because
             // setupMap reads it to choose the panel and the location progress.
             profile->playingUnlimited = true;
             profile->unlimitedmode = 0;
             app.loadLevels(false);
             app.changeScreen(7);
         }},
        {L"unlimitedBonusBtn",
         [](kaApplication& app) {
             kaPlayerProfile* profile = app.profile_;
             if (profile == nullptr || !profile->isunlimitedbonusunlocked) return;
             if (profile->isunlimitedbonusrestarted) {
                 app.showDialog(app.getDialog(L"restartUnlimitedBonusGameDlg"), 1, kOpenSeconds);
                 return;
             }
             profile->playingUnlimited = true;
             profile->unlimitedmode = 1;
             // False goes on with the bonus game where the profile stands; restartBonusGameYesBtn
             // passes true after setting the level back to 1.
             app.startUnlimitedBonus(false);
             // The location is drawn before the screen changes, so it is settled by the time the
             // bonus game's screen is entered.
             app.pickRandomLocation();
             app.changeScreen(19);
         }},
        {L"viewHighScoresBtn",
         [](kaApplication& app) {
             // The arrows are brought up to date first, so the table opens with the right ones.
             if (kaHScoreTable* table = app.getHighScoreTable()) table->updateArrows();
             app.showDialog(app.getDialog(L"highScoreDlg"), 1, kOpenSeconds);
         }},
        {L"firstTimeRestartGameOkBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"firstTimeRestartGameDlg"), 0.0f);
             app.setPageInteractive(true);
             if (app.profile_ != nullptr) app.profile_->isfirsttimerestartgame = false;
             app.restartLevel();
         }},
        {L"restartGameYesBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"restartGameDlg"), 0.0f);
             app.restartLevel();
             // Must be cleared before startAdventure, which would otherwise find the flag and open
             // this same question again. restartLevel comes before both, so the campaign starts
             // with empty counters and a first map visit.
             if (app.profile_ != nullptr) app.profile_->isgamerestarted = false;
             app.startAdventure();
         }},
        {L"restartGameNoBtn",
         [](kaApplication& app) { app.hideDialog(app.getDialog(L"restartGameDlg"), kShortClose); }},
        {L"restartUnlimitedYesBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"restartUnlimitedDlg"), 0.0f);
             if (kaPlayerProfile* profile = app.profile_) {
                 // The profile is set up before startUnlimited and the map, in the same order as
                 // unlimitedBtn does it.
                 profile->isunlimitedsafrestarted = false;
                 profile->unlimitedmode = 0;
                 profile->playingUnlimited = true;
             }
             app.startUnlimited();
             app.changeScreen(7);
         }},
        {L"restartUnlimitedNoBtn",
         [](kaApplication& app) { app.hideDialog(app.getDialog(L"restartUnlimitedDlg"), kShortClose); }},
        {L"restartBonusGameYesBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"restartUnlimitedBonusGameDlg"), 0.0f);
             if (kaPlayerProfile* profile = app.profile_) {
                 profile->isunlimitedbonusrestarted = false;
                 profile->bonusgamelevel = 1;
                 profile->playingUnlimited = true;
                 profile->unlimitedmode = 1;
             }
             app.startUnlimitedBonus(true);
             app.pickRandomLocation();
             app.changeScreen(19);
         }},
        {L"restartBonusGameNoBtn",
         [](kaApplication& app) { app.hideDialog(app.getDialog(L"restartUnlimitedBonusGameDlg"), kShortClose); }},
        {L"nextBonusGameYesBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"nextBonusGameLevelDlg"), 0.0f);
             app.startNextBonusGameLevel();
         }},
        {L"nextBonusGameNoBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"nextBonusGameLevelDlg"), 0.0f);
             // The board's level is unloaded before the main menu is entered, as
             // finishBonusGameMainMenuBtn also does.
             app.unloadMatchThreeLevel();
             app.changeScreen(6);
         }},
        {L"pdaMenuBtn",
         [](kaApplication& app) {
             // Opening the menu stops the page's animations and blocks its input. Each way back
             // into the game has to undo both: resuming, the in-game options, the mode buttons,
             // the help pages and the no button of the leave question.
             app.setPageAnimationsPaused(true);
             app.hideHintDialogs();
             app.setPageInteractive(false);
             app.showDialog(app.getDialog(L"menuDialog"), 2, kOpenSeconds);
         }},
        {L"optionsBtn",
         [](kaApplication& app) {
             if (app.profile_ != nullptr) {
                 kaLeaveDialog* options = app.getDialog(L"mainOptionsDlg");
                 app.fillOptionsDialog(options);
                 app.showDialog(options, 8, kOpenSeconds);
                 return;
             }
             // Options belong to a player here. Without one the new-player dialog comes first, and
             // these flags make newPlayerOkBtn open the options afterwards.
             app.optionsAfterNewPlayer_ = true;
             app.newPlayerFromList_ = false;
             app.showNewPlayerDialog(false);
         }},
        {L"optionsOkBtn",
         [](kaApplication& app) {
             kaLeaveDialog* options = app.getDialog(L"mainOptionsDlg");
             // The controls are read while the dialog is still open, before it is told to close.
             app.applyOptionsDialog(options);
             app.hideDialog(options, kShortClose);
         }},
        // The sliders change the volumes live; cancelling puts the stored ones back.
        {L"optionsCancelBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"mainOptionsDlg"), kShortClose);
             // This works because the stored volumes are changed by applyOptionsDialog, not by
             // moving a slider, so options_ still holds the values from before the dialog.
             BASS_SetConfig(kAudioConfigStreamVolume, static_cast<uint32_t>(app.options_.getMusicVolume()));
             BASS_SetConfig(kAudioConfigSampleVolume, static_cast<uint32_t>(app.options_.getSoundVolume()));
         }},
    };
    return {commands, static_cast<int>(std::size(commands))};
}

kaApplication::CommandTable kaApplication::gameCommands() {
    static const Command commands[] = {
        {L"pdaMapBtn",
         [](kaApplication& app) {
             // Leaving the eye-spy page settles the locks still on their way before the map is
             // entered, so that they are in the counts the map shows.
             if (app.page_ == 3) app.countFlyingLocks();
             app.changeScreen(7);
         }},
        {L"pdaShuffleBtn",
         [](kaApplication& app) {
             // The page is tested along with the board, because the board can exist while another
             // page is showing.
             if (app.page_ == 14 && app.matchThreeGame_ != nullptr && app.matchThreeBoard_ != nullptr)
                 app.matchThreeBoard_->reshuffle();
         }},
        {L"spotDiffGameDoneOkBtn",
         [](kaApplication& app) { app.hideDialog(app.getDialog(L"spotDiffGameDoneDlg"), 0.0f); }},
        {L"gameLostOkBtn",
         [](kaApplication& app) {
             // onGameLost runs as the callback once the dialog has closed. Freeing the page and
             // setting the clock to zero do not wait for it, so both are done by the time the map
             // is requested.
             app.hideDialog(app.getDialog(L"gameLostDlg"), kShortClose, &kaApplication::onGameLost);
             app.setPageInteractive(true);
             if (app.pda_ != nullptr && app.pda_->getClock() != nullptr) app.pda_->getClock()->setElapsed(0.0f);
         }},
        {L"finalPuzzleLostOkBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"finalPuzzleLostDlg"), kShortClose, &kaApplication::onFinalPuzzleLost);
             app.setPageInteractive(true);
             if (app.pda_ != nullptr && app.pda_->getClock() != nullptr) app.pda_->getClock()->setElapsed(0.0f);
         }},
        {L"timeWarningOkBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"timeWarningDlg"), kShortClose);
             app.setPageInteractive(true);
             // The clock stood still while the warning was up and goes on from where it was;
             // unlike after a loss, its elapsed time is kept.
             if (app.pda_ != nullptr) app.pda_->setClockPaused(false);
         }},
        {L"tileGameWonOkBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"tileGameWonDlg"), 0.0f);
             // Closing the message is what completes the level, so the player sees the result
             // before the game moves on.
             app.onLevelComplete();
         }},
        {L"nextLocationOkBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"nextLocationDlg"), 0.0f);
             app.setPageInteractive(true);
             app.onLevelComplete();
         }},
        {L"jigSawGameWonOkBtn", [](kaApplication& app) { app.onLevelComplete(); }},
        {L"eyeSpyHintOkBtn", [](kaApplication& app) { app.closeSceneMessage(L"eyeSpyHintDlg"); }},
        {L"findHiddenLocksOkBtn", [](kaApplication& app) { app.closeSceneMessage(L"findHiddenLocksDlg"); }},
        {L"foundLockOkBtn", [](kaApplication& app) { app.closeSceneMessage(L"lockFoundDlg"); }},
        {L"unlockedBonusGameOkBtn", [](kaApplication& app) { app.closeSceneMessage(L"unlockedBonusGameDlg"); }},
        {L"allLocksFoundOkBtn", [](kaApplication& app) { app.closeSceneMessage(L"allLocksFoundDlg"); }},
        {L"randomClickingOkBtn", [](kaApplication& app) { app.closeSceneMessage(L"randomClickingDlg"); }},
        {L"allObjectsPickedOkBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"allObjectsPickedDlg"), 0.0f);
             app.setPageInteractive(true);
             app.changeScreen(7);
         }},
        {L"iSpyCompleteBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"iSpyCompleteDlg"), 0.0f);
             app.setPageInteractive(true);
             // The completion message leads to the same call as the solve button, so a scene
             // finished by hand and one that is skipped take one path.
             app.solveCurrentGame();
         }},
        {L"allObjectsPickedUnlimitedOkBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"allObjectsPickedUnlimitedDlg"), 0.0f);
             app.setPageInteractive(true);
             app.solveCurrentGame();
         }},
        {L"pdaSolveBtn", [](kaApplication& app) { app.solveCurrentGame(); }},
        {L"placeObjectsFoundOkBtn", [](kaApplication& app) { app.changeScreen(7); }},
        {L"leaveGameYesBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"leaveGameDlg"), 0.0f);
             // The checkbox is read for both answers, so ticking it counts even when the player
             // decides to stay.
             app.takeImmediateExitChoice();
             app.changeScreen(6);
         }},
        {L"leaveGameNoBtn",
         [](kaApplication& app) {
             app.setPageAnimationsPaused(false);
             app.hideDialog(app.getDialog(L"leaveGameDlg"), 0.0f);
             app.setPageInteractive(true);
             app.takeImmediateExitChoice();
         }},
        {L"menuMainMenuBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"menuDialog"), 0.0f);
             // With the choice stored by takeImmediateExitChoice the question is skipped. This
             // branch then has to do the leaving itself: it stops the ticking, frees the page and
             // goes to the main menu.
             if (app.profile_ != nullptr && app.profile_->isimmediateexit) {
                 app.stopTickingSound();
                 app.setPageInteractive(true);
                 app.changeScreen(6);
                 return;
             }
             app.transitionDelay_ = 0.1f;
             app.showDialog(app.getDialog(L"leaveGameDlg"), 1, kOpenSeconds);
         }},
        {L"menuOptionsBtn",
         [](kaApplication& app) {
             kaLeaveDialog* options = app.getDialog(L"inGameOptionsDlg");
             app.fillOptionsDialog(options);
             app.showDialog(options, 1, kOpenSeconds);
         }},
        {L"inGameOptionsOkBtn",
         [](kaApplication& app) {
             kaLeaveDialog* options = app.getDialog(L"inGameOptionsDlg");
             // The menu paused the page, and closing the options goes straight back to the game,
             // so the animations resume here and the page is freed below.
             app.setPageAnimationsPaused(false);
             app.applyOptionsDialog(options);
             app.hideDialog(options, kShortClose);
             app.setPageInteractive(true);
         }},
        {L"inGameOptionsCancelBtn",
         [](kaApplication& app) {
             // Undoes what the menu blocked, as the OK button does, but stores nothing.
             app.setPageAnimationsPaused(false);
             app.setPageInteractive(true);
             app.hideDialog(app.getDialog(L"inGameOptionsDlg"), kShortClose);
         }},
        // A page without help leaves the menu as its resume button does: the
        // menu froze the page, and no help page's done button would free it.
        {L"menuIntructionsBtn",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"menuDialog"), 0.0f);
             if (app.firstHelpPage() != nullptr) {
                 app.showInstructions();
                 return;
             }
             app.setPageAnimationsPaused(false);
             app.setPageInteractive(true);
         }},
        {L"menuNormalModeBtn", [](kaApplication& app) { app.chooseSceneKind(0); }},
        {L"menuPlaceModeBtn", [](kaApplication& app) { app.chooseSceneKind(1); }},
        {L"menuSpotDifferenceModeBtn", [](kaApplication& app) { app.chooseSceneKind(2); }},
        {L"menuResumeGameBtn",
         [](kaApplication& app) {
             // The counterpart of pdaMenuBtn: animations and input come back, and the menu closes.
             app.setPageAnimationsPaused(false);
             app.setPageInteractive(true);
             app.hideDialog(app.getDialog(L"menuDialog"), kShortClose);
         }},
    };
    return {commands, static_cast<int>(std::size(commands))};
}

kaApplication::CommandTable kaApplication::laterCommands() {
    static const Command commands[] = {
        {L"howToPlayMapOkBtn",
         [](kaApplication& app) {
             app.setPageInteractive(true);
             // The map goes on in resumeMap only after the dialog has closed, so the background is
             // not revealed behind it.
             app.hideDialog(app.getDialog(L"howToPlayGameDlg"), kShortClose, &kaApplication::resumeMap);
         }},
        {L"howToPlayISpyOkBtn", [](kaApplication& app) { app.closeHowToPlay(L"howToPlayISpyDlg", true); }},
        {L"howToPlayTileGameOkBtn", [](kaApplication& app) { app.closeHowToPlay(L"howToPlayTileGameDlg", false); }},
        {L"howToPlayTileRotGameOkBtn",
         [](kaApplication& app) { app.closeHowToPlay(L"howToPlayTileRotGameDlg", false); }},
        // The spot-the-difference game is told to start once it is built.
        {L"howToPlaySTDGameOkBtn",
         [](kaApplication& app) {
             app.closeHowToPlay(L"howToPlaySTDGameDlg", true);
             app.enableSpotDiffGame();
         }},
        {L"howToPlayPogGameOkBtn", [](kaApplication& app) { app.closeHowToPlay(L"howToPlayPlaceGameDlg", true); }},
        {L"howToPlayJigSawGameOkBtn", [](kaApplication& app) { app.closeHowToPlay(L"howToPlayJigSawDlg", false); }},
        {L"howToPlayMatchOneGameOkBtn",
         [](kaApplication& app) { app.closeHowToPlay(L"howToPlayMatchOneGameDlg", false); }},
        {L"howToPlayMatchTwoGameOkBtn",
         [](kaApplication& app) { app.closeHowToPlay(L"howToPlayMatchTwoGameDlg", false); }},
        {L"howToPlayWordSearchGameOkBtn",
         [](kaApplication& app) { app.closeHowToPlay(L"howToPlayWordSearchGameDlg", false); }},
        {L"howToPlayFinalPuzzle1OkBtn",
         [](kaApplication& app) { app.closeHowToPlay(L"howToPlayFinalPuzzleDlg1", false); }},
        {L"howToPlayFinalPuzzle2OkBtn",
         [](kaApplication& app) { app.closeHowToPlay(L"howToPlayFinalPuzzleDlg2", false); }},
        {L"howToPlayFinalPuzzle3OkBtn",
         [](kaApplication& app) { app.closeHowToPlay(L"howToPlayFinalPuzzleDlg3", false); }},
        {L"listBoxUpArrow", [](kaApplication& app) { app.scrollPlayerList(kaListBox::kScrollUp); }},
        {L"listBoxDownArrow", [](kaApplication& app) { app.scrollPlayerList(kaListBox::kScrollDown); }},
        {L"levelSummaryBtnOk",
         [](kaApplication& app) {
             app.setPageInteractive(true);
             app.hideDialog(app.getDialog(L"levelSummaryDlg"), 0.0f);
             // Called after the summary is closed with a duration of 0, so the next step can open
             // a dialog or change the screen without this one in the way.
             app.onLevelSummaryOk();
         }},
        {L"clueFoundBtnOk",
         [](kaApplication& app) {
             app.hideDialog(app.getDialog(L"clueFoundDlg"), 0.0f);
             app.dialogEffect_.mode = 9;
             app.onClueFoundOk();
         }},
        {L"endMissionMainMenuBtn", [](kaApplication& app) { app.onMissionDialogDone(); }},
        {L"beginLevelOkBtn",
         [](kaApplication& app) {
             app.setPageInteractive(true);
             app.hideDialog(app.getDialog(L"beginLevelDlg"), 0.0f);
             // The reveal needs the map and a level; without either the dialog still closes and
             // the page is free.
             if (app.map_ != nullptr && app.currentLevel_ != nullptr)
                 app.map_->revealLevelBackground(app.currentLevel_->mapbg, kaMap::kRevealSeconds);
         }},
        {L"highScoreCloseBtn", [](kaApplication& app) { app.hideDialog(app.getDialog(L"highScoreDlg"), kShortClose); }},
        {L"highScoreArrowUpBtn", [](kaApplication& app) { scrollHighScores(app, -1); }},
        {L"highScoreArrowDownBtn", [](kaApplication& app) { scrollHighScores(app, 1); }},
        {L"finishUnlimitedMainMenuBtn",
         [](kaApplication& app) {
             app.setPageInteractive(true);
             app.hideDialog(app.getDialog(L"finishUnlimitedDlg"), 0.0f);
             app.changeScreen(6);
         }},
        {L"finishBonusGameMainMenuBtn",
         [](kaApplication& app) {
             app.setPageInteractive(true);
             app.hideDialog(app.getDialog(L"finishBonusGameDlg"), 0.0f);
             app.unloadMatchThreeLevel();
             app.changeScreen(6);
         }},
        {L"unlimitedMapArrowLeft",
         [](kaApplication& app) {
             if (app.map_ != nullptr) app.map_->showPreviousPage();
         }},
        {L"unlimitedMapArrowRight",
         [](kaApplication& app) {
             if (app.map_ != nullptr) app.map_->showNextPage();
         }},
        {L"finalPuzzleCompleteStage1Btn",
         [](kaApplication& app) {
             app.setPageInteractive(true);
             app.hideDialog(app.getDialog(L"finalPuzzleCompleteStage1Dlg"), 0.0f);
             // The silhouette puzzle is unloaded before the final puzzle is loaded, and the screen
             // changes last, when its content is there. startAdventure loads the same document
             // when it resumes at this stage.
             app.unloadFinalSilhouettePuzzle();
             app.loadFinalPuzzle(L"finalpuzzle.msl");
             app.changeScreen(kFinalPuzzleScreen);
         }},
        // Stage 3 starts afresh from the profile's stage.
        {L"finalPuzzleCompleteStage2Btn",
         [](kaApplication& app) {
             app.setPageInteractive(true);
             app.hideDialog(app.getDialog(L"finalPuzzleCompleteStage2Dlg"), 0.0f);
             // The profile is saved before the next stage starts, so a player who quits during it
             // resumes there.
             app.saveProfile();
             app.startFinalPuzzle();
             // The final puzzle's screen follows itself here, so the command records the two
             // screens and starts the transition directly instead of calling changeScreen. The
             // current screen has to be copied before it is overwritten.
             app.previousScreen_ = app.currentScreen_;
             app.currentScreen_ = kFinalPuzzleScreen;
             if (app.finalPuzzle_ != nullptr) app.startScreenTransition(0.0f, 1.0f, 1000.0f, app.finalPuzzle_, 1, true);
         }},
        {L"match3Help2OkBtn",
         [](kaApplication& app) {
             if (auto* help = findIn<xuiContainer>(app.matchThreeGame_, L"match3_help_db2", kNodeContainer)) {
                 app.setPdaButtonsEnabled(true);
                 // setPdaButtonsEnabled has just enabled all five buttons, so the map button must
                 // be disabled after it, not before.
                 if (app.pda_ != nullptr) app.pda_->setButtonEnabled(kaPda::kMapButton, false);
                 help->hide();
             }
             // The help advances even when the box was not found, so the game does not wait for a
             // page that is not there.
             if (kaMatchThreeGame* game = app.getMatchThreeGame()) game->advanceHelp();
         }},
        // The final silhouette puzzle scrolls once it is built.
        {L"finalSilhouettePuzzleArrowLeft",
         [](kaApplication& app) {
             if (kaFinalSilhouettePuzzle* puzzle = app.getFinalSilhouettePuzzle()) puzzle->scrollLeft();
         }},
        {L"finalSilhouettePuzzleArrowRight",
         [](kaApplication& app) {
             if (kaFinalSilhouettePuzzle* puzzle = app.getFinalSilhouettePuzzle()) puzzle->scrollRight();
         }},
    };
    return {commands, static_cast<int>(std::size(commands))};
}

// --- Helpers of the commands ---

void kaApplication::setSelectPlayerButtons(int state, float captionAlpha) {
    auto* overlay = dynamic_cast<xuiContainer*>(overlayOf(getDialog(L"selectPlayerDlg")));
    if (overlay == nullptr) return;
    // Works on the direct children of the overlay and passes over those that are not buttons, so a
    // button added to the dialog is covered without a change here.
    for (int i = 0; i < overlay->getChildCount(); ++i) {
        auto* button = dynamic_cast<xuiButton*>(overlay->getChild(i));
        if (button == nullptr) continue;
        button->setState(state);
        // A negative value, kKeepAlpha, leaves the caption alone; 0 is a real alpha and is
        // applied.
        if (captionAlpha >= 0.0f) button->setCaptionAlpha(captionAlpha);
    }
}

void kaApplication::setNewPlayerWarnings(bool used, bool empty) {
    auto* overlay = dynamic_cast<xuiContainer*>(overlayOf(getDialog(L"newPlayerDlg")));
    if (overlay == nullptr) return;
    // Each index is tested by itself. An overlay with 7 children has the warning at index 6 but
    // none at index 7, so the first is set and the second skipped. The flag is written both ways,
    // so a call with two false values clears old warnings.
    if (overlay->getChildCount() > kNewPlayerUsedWarning)
        overlay->getChild(kNewPlayerUsedWarning)->setFlagBits(kNodeRender, used);
    if (overlay->getChildCount() > kNewPlayerEmptyWarning)
        overlay->getChild(kNewPlayerEmptyWarning)->setFlagBits(kNodeRender, empty);
}

void kaApplication::takeImmediateExitChoice() {
    auto* box = findIn<xuiCheckbox>(overlayOf(getDialog(L"leaveGameDlg")), L"leavegamecheckbox", kNodeCheckbox);
    // Without the checkbox or a player the stored choice stays as it was.
    if (box != nullptr && profile_ != nullptr) profile_->isimmediateexit = isTicked(box);
}

void kaApplication::closeSceneMessage(const wchar_t* dialog) {
    hideDialog(getDialog(dialog), kShortClose);
    // These messages stop the scene's items rather than the whole page, so it is the items that
    // are released here.
    setSceneItemsDisabled(false);
}

// The menu froze the page when it opened; a mode button leaves the menu as
// its resume button does, or the page would stay frozen with the heads-up
// display's menu disabled.
void kaApplication::chooseSceneKind(int kind) {
    setPageAnimationsPaused(false);
    setPageInteractive(true);
    hideDialog(getDialog(L"menuDialog"), kShortClose);
    // The new kind takes effect with the next startScene; a scene already on screen goes on as it
    // is.
    sceneKind_ = kind;
}

void kaApplication::closeHowToPlay(const wchar_t* dialog, bool enableHint) {
    setPageInteractive(true);
    hideDialog(getDialog(dialog), kShortClose);
    if (pda_ == nullptr) return;
    // A game that opens its help the first time starts with the clock paused, and this is where it
    // begins to run.
    pda_->setClockPaused(false);
    // False does not disable the hint button, it leaves it alone. The games that pass false have
    // set up the button themselves.
    if (enableHint) pda_->setButtonEnabled(kaPda::kHintButton, true);
}

// --- Instructions and help ---

namespace {

// A page of a chain: the click closes one page and opens the next, at once.
struct PageTurn {
    const wchar_t* name;
    // Null here marks the button that opens a chain, which has no page to close; a null open marks
    // a done button, which has no page to follow.
    const wchar_t* close;
    const wchar_t* open;
};

const PageTurn kInstructionTurns[] = {
    {L"instructionsBtn1", nullptr, L"mainOverlayDlg1"},
    {L"nextInstructionsBtn1", L"mainOverlayDlg1", L"mainOverlayDlg2"},
    {L"prevInstructionsBtn1", L"mainOverlayDlg2", L"mainOverlayDlg1"},
    {L"nextInstructionsBtn2", L"mainOverlayDlg2", L"mainOverlayDlg3"},
    {L"prevInstructionsBtn2", L"mainOverlayDlg3", L"mainOverlayDlg2"},
    {L"nextInstructionsBtn3", L"mainOverlayDlg3", L"mainOverlayDlg4"},
    {L"prevInstructionsBtn3", L"mainOverlayDlg4", L"mainOverlayDlg3"},
    {L"mainOverlayDoneBtn1", L"mainOverlayDlg1", nullptr},
    {L"mainOverlayDoneBtn2", L"mainOverlayDlg2", nullptr},
    {L"mainOverlayDoneBtn3", L"mainOverlayDlg3", nullptr},
    {L"mainOverlayDoneBtn4", L"mainOverlayDlg4", nullptr},
};

// Forward, the map's chain runs helpDlg1, 2, 4, 11 and the eye-spy chain 6, 6a, 11. Both end in
// helpDlg11, so its way back cannot stand in a fixed table and is decided in onHelpButton by the
// page.
const PageTurn kHelpTurns[] = {
    {L"nextHelpBtn1", L"helpDlg1", L"helpDlg2"},    {L"nextHelpBtn2", L"helpDlg2", L"helpDlg4"},
    {L"nextHelpBtn4", L"helpDlg4", L"helpDlg11"},   {L"nextHelpBtn6", L"helpDlg6", L"helpDlg6a"},
    {L"nextHelpBtn6a", L"helpDlg6a", L"helpDlg11"}, {L"prevHelpBtn2", L"helpDlg2", L"helpDlg1"},
    {L"prevHelpBtn4", L"helpDlg4", L"helpDlg2"},    {L"prevHelpBtn6a", L"helpDlg6a", L"helpDlg6"},
};

// A help page's done button and whether it also resumes the page's animations.
struct HelpDone {
    const wchar_t* name;
    const wchar_t* dialog;
    // False leaves the animations untouched when the page closes; this is so for helpDlg14, 15 and
    // 16.
    bool resumeAnimations;
};

const HelpDone kHelpDones[] = {
    {L"helpDoneBtn1", L"helpDlg1", true},     {L"helpDoneBtn2", L"helpDlg2", true},
    {L"helpDoneBtn4", L"helpDlg4", true},     {L"helpDoneBtn5", L"helpDlg5", true},
    {L"helpDoneBtn6", L"helpDlg6", true},     {L"helpDoneBtn6a", L"helpDlg6a", true},
    {L"helpDoneBtn7", L"helpDlg7", true},     {L"helpDoneBtn8", L"helpDlg8", true},
    {L"helpDoneBtn9", L"helpDlg9", true},     {L"helpDoneBtn10", L"helpDlg10", true},
    {L"helpDoneBtn10a", L"helpDlg10a", true}, {L"helpDoneBtn11", L"helpDlg11", true},
    {L"helpDoneBtn13", L"helpDlg13", true},   {L"helpDoneBtn17", L"helpDlg17", true},
    {L"helpDoneBtn14", L"helpDlg14", false},  {L"helpDoneBtn15", L"helpDlg15", false},
    {L"helpDoneBtn16", L"helpDlg16", false},
};

}  // namespace

// Closes before it opens, both with a duration of 0, so that two pages of a chain are not up
// together. The result is true in every case, which lets the button handlers return it directly as
// "handled".
bool kaApplication::turnPage(const wchar_t* close, const wchar_t* open) {
    if (close != nullptr) hideDialog(getDialog(close), 0.0f);
    if (open != nullptr) showDialog(getDialog(open), 1, 0.0f);
    return true;
}

bool kaApplication::onInstructionsButton(const std::wstring& value) {
    for (const PageTurn& turn : kInstructionTurns) {
        if (value == turn.name) return turnPage(turn.close, turn.open);
    }
    // False sends onButton on to the help buttons and then to the last command table.
    return false;
}

bool kaApplication::onHelpButton(const std::wstring& value) {
    for (const HelpDone& done : kHelpDones) {
        if (value != done.name) continue;
        if (done.resumeAnimations) setPageAnimationsPaused(false);
        // A help page opened from the menu finds the page blocked, so its done button has to free
        // it; turning a page does not.
        setPageInteractive(true);
        hideDialog(getDialog(done.dialog), 0.0f);
        return true;
    }
    for (const PageTurn& turn : kHelpTurns) {
        if (value == turn.name) return turnPage(turn.close, turn.open);
    }
    // The last page of both chains goes back the way the scene came.
    if (value == L"prevHelpBtn11") return turnPage(L"helpDlg11", page_ == 3 ? L"helpDlg6a" : L"helpDlg4");
    // None of the help names matched, so onButton still tries laterCommands.
    return false;
}

void kaApplication::showInstructions() {
    // A page without help opens nothing; menuIntructionsBtn tests for that beforehand, because it
    // has to free the page itself.
    if (kaLeaveDialog* first = firstHelpPage()) showDialog(first, 1, 0.0f);
}

kaLeaveDialog* kaApplication::firstHelpPage() const {
    const bool unlimited = profile_ != nullptr && profile_->playingUnlimited;
    const wchar_t* first = nullptr;
    // The choice goes by page number, not screen number. On the map and in the eye-spy scene the
    // unlimited modes share helpDlg13, while the campaign has a chain for each; other pages do not
    // look at the mode.
    switch (page_) {
    case 2: first = unlimited ? L"helpDlg13" : L"helpDlg1"; break;
    case 3: first = unlimited ? L"helpDlg13" : L"helpDlg6"; break;
    case 4:
    case 14: first = L"helpDlg9"; break;
    case 6: first = L"helpDlg7"; break;
    case 9: first = L"helpDlg5"; break;
    case 10: first = L"helpDlg8"; break;
    case 16:
    case 18: first = L"helpDlg14"; break;
    // Pages 13 and 17 choose by the memory board and the final puzzle,
    // once those are built.
    default: break;
    }
    // Null means that there is no help for this page, and callers rely on that to tell whether a
    // dialog will open.
    return first == nullptr ? nullptr : getDialog(first);
}

// --- The options dialog ---

void kaApplication::fillOptionsDialog(kaLeaveDialog* dialog) {
    // The main and the in-game options dialogs are both filled here. A control that one of them
    // lacks is skipped.
    xuiNode* overlay = overlayOf(dialog);
    if (overlay == nullptr) return;
    const auto fillSlider = [this, overlay](const wchar_t* id, int volume) {
        auto* slider = findIn<xuiSlider>(overlay, id, kNodeSlider);
        if (slider == nullptr) return;
        slider->setValue(volume);
        // Attached after the value is set, so filling changes no volume.
        if (auto* volumeSlider = dynamic_cast<kaSlider*>(slider)) volumeSlider->setOptions(&options_);
    };
    fillSlider(L"slidermusic", options_.getMusicVolume());
    fillSlider(L"slidersound", options_.getSoundVolume());
    const auto fillBox = [overlay](const wchar_t* id, bool ticked) {
        // Writes the state in both directions, so a tick left over from a cancelled dialog is
        // removed.
        if (auto* box = findIn<xuiCheckbox>(overlay, id, kNodeCheckbox)) box->setState(ticked ? kCheckTicked : 0);
    };
    fillBox(L"checkboxrelaxed", options_.isRelaxedMode());
    fillBox(L"checkboxhints", options_.hasUnlimitedHints());
    fillBox(L"checkboxfullscreen", options_.isFullScreen());
    fillBox(L"checkboxacceleration", options_.isHardwareAcceleration());
}

// The display mode goes through setDisplayMode, which presents the switched
// screen itself: this runs inside a button's update, so no frame is run here.
void kaApplication::applyOptionsDialog(kaLeaveDialog* dialog) {
    xuiNode* overlay = overlayOf(dialog);
    if (overlay == nullptr) return;
    // A control that the dialog does not have leaves its option unchanged, so either options
    // dialog can be applied here.
    if (auto* slider = findIn<xuiSlider>(overlay, L"slidermusic", kNodeSlider))
        options_.setMusicVolume(slider->getValue());
    if (auto* slider = findIn<xuiSlider>(overlay, L"slidersound", kNodeSlider))
        options_.setSoundVolume(slider->getValue());
    const auto ticked = [overlay](const wchar_t* id) -> const xuiCheckbox* {
        return findIn<xuiCheckbox>(overlay, id, kNodeCheckbox);
    };
    if (const xuiCheckbox* box = ticked(L"checkboxrelaxed")) {
        options_.setRelaxedMode(isTicked(box));
        // The panel is told at once as well, so the change counts for the game in progress and not
        // just for the next one.
        if (pda_ != nullptr) pda_->setRelaxedMode(isTicked(box));
    }
    // The hint button's recharge restarts once the button's class exists.
    if (const xuiCheckbox* box = ticked(L"checkboxhints")) options_.setUnlimitedHints(isTicked(box));
    // A refused switch keeps the option: setDisplayMode stores it only when the screen changed.
    if (const xuiCheckbox* box = ticked(L"checkboxfullscreen")) {
        // The tick is compared with the actual display state, so pressing OK without touching the
        // box does not switch the screen.
        if (isTicked(box) != fullScreen) setDisplayMode(isTicked(box), true);
    }
    if (const xuiCheckbox* box = ticked(L"checkboxacceleration")) options_.setHardwareAcceleration(isTicked(box));
    // Saved once at the end, after every control has been read.
    saveOptions();
}

// --- The heads-up display ---

void kaApplication::setPdaButtonsEnabled(bool enabled) {
    if (pda_ == nullptr) return;
    // The map button is included, so a caller that wants it disabled has to do that after enabling
    // the rest, as match3Help2OkBtn does.
    for (int button :
         {kaPda::kHintButton, kaPda::kPauseButton, kaPda::kMenuButton, kaPda::kMapButton, kaPda::kShuffleButton})
        pda_->setButtonEnabled(button, enabled);
}

void kaApplication::setPdaForPage(int page, bool bonus) {
    if (pda_ == nullptr) return;
    showLabel(pda_, kaPda::kFinalPuzzleLabel, false);
    showLabel(pda_, kaPda::kUnlimitedLevelLabel, false);
    // Exactly one of the level and bonus labels is shown. Page 14 with bonus set gives the bonus
    // label; page 12 or 13, or page 14 without bonus, gives the level label.
    const bool bonusLabel = page == 14 && bonus;
    showLabel(pda_, kaPda::kLevelLabel, !bonusLabel);
    showLabel(pda_, kaPda::kBonusGameLabel, bonusLabel);
}

void kaApplication::setupPdaForMiniGame(bool hintEnabled, bool showHint, bool showMap) {
    if (pda_ == nullptr) return;
    pda_->setButtonEnabled(kaPda::kHintButton, hintEnabled);
    // Map and shuffle are disabled here whatever the arguments say, so a game that needs one of
    // them has to enable it after this call.
    pda_->setButtonEnabled(kaPda::kMapButton, false);
    pda_->setButtonEnabled(kaPda::kShuffleButton, false);
    pda_->setButtonEnabled(kaPda::kMenuButton, true);
    // The two show arguments can make a button visible but do not hide it; false leaves it as the
    // page before had it. With hintEnabled false and showHint true the hint button is visible but
    // cannot be pressed.
    if (showHint) showPdaButton(pda_, kaPda::kHintButton);
    if (showMap) showPdaButton(pda_, kaPda::kMapButton);
    showPdaButton(pda_, kaPda::kMenuButton);
}

void kaApplication::updateListArrows() {
    xuiNode* overlay = overlayOf(getDialog(L"selectPlayerDlg"));
    // With four players or fewer both arrows are disabled, with five or more both are normal. The
    // scroll position plays no part, so this is called after the number of players changes and
    // before the list opens.
    const int state = countPlayers() < kListArrowPlayers ? kButtonDisabled : kButtonNormal;
    for (const wchar_t* id : {L"listboxdownarrow", L"listboxuparrow"}) {
        if (auto* arrow = findIn<xuiButton>(overlay, id, kNodeButton)) arrow->setState(state);
    }
}

// --- Parts still to be built ---

void kaApplication::onFinalPuzzleLost() {}

}  // namespace lum
