// The dialogs that the game's events raise in a hidden-object scene: the
// first-time help, the hint reminder, the hidden-lock messages, the warning
// against random clicks, and the clock's warnings and time-up. Each checks
// the player's one-time flags, freezes the page where needed and opens its
// dialog.
#include "Audio.h"
#include "application/kaApplication.h"
#include "application/kaPlayerProfile.h"
#include "audio/xuiSFX.h"
#include "controls/xuiButton.h"
#include "scenes/kaEyeSpyArea.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum {

namespace {

constexpr int kEyeSpyPage = 3;
// dimAlpha has no case for mode 1, so help dialogs fade in without darkening the scene.
constexpr int kHelpMode = 1;
// Mode 2 darkens the scene behind the dialog with progress, up to alpha 128.
constexpr int kLostMode = 2;
constexpr float kHelpSeconds = 0.2f;
constexpr int kWarningNow = 3;
constexpr int kTickingSound = 4;

}  // namespace

void kaApplication::onEyeSpyListReady() {
    if (profile_ != nullptr && profile_->isfirsttimeeyespy && !profile_->playingUnlimited) {
        // Cleared before the dialog opens, so later lists go straight to making the page
        // interactive.
        profile_->isfirsttimeeyespy = false;
        setPageInteractive(false);
        // dialogEffectStep waits for this delay to run out; at 0 the dialog starts to appear on
        // the next step.
        transitionDelay_ = 0.0f;
        showDialog(getDialog(L"howToPlayISpyDlg"), kHelpMode, kHelpSeconds);
        return;
    }
    setPageInteractive(true);
}

void kaApplication::showEyeSpyHint() {
    // The one-time flag is left untouched on this return, so a reminder held back by another
    // dialog can still come on a later call.
    if (profile_ == nullptr || profile_->playingUnlimited || dialogEffectState_ != 0 || !profile_->isfirsttimehintsak)
        return;
    profile_->isfirsttimehintsak = false;
    hideHintDialogs();
    setSceneItemsDisabled(true);
    showDialog(getDialog(L"eyeSpyHintDlg"), kHelpMode, kHelpSeconds);
}

// Closes with 0 seconds, so no hide effect is started that the dialog shown next would have to
// finish.
void kaApplication::hideHintDialogs() {
    for (const wchar_t* id : {L"perfectSearchBonusDlg", L"rankUpDlg"}) {
        kaLeaveDialog* dialog = getDialog(id);
        if (dialog != nullptr && dialog->isOpen()) hideDialog(dialog, 0.0f);
    }
}

// The items are the buttons directly under the area's first child. Their earlier state is not
// remembered: enabling sets them to normal. The page's own state changes even when there is no
// such layer.
void kaApplication::setSceneItemsDisabled(bool disabled) {
    auto* layer = eyeSpyArea_ != nullptr ? dynamic_cast<xuiContainer*>(eyeSpyArea_->getChild(0)) : nullptr;
    if (layer != nullptr) {
        for (int i = 0; i < layer->getChildCount(); ++i) {
            if (auto* button = dynamic_cast<xuiButton*>(layer->getChild(i)))
                button->setState(disabled ? kButtonDisabled : kButtonNormal);
        }
    }
    setPageInteractive(!disabled);
}

// False means the warning was raised by this call. With no profile, or once the warning has been
// shown, the answer is true.
bool kaApplication::checkRandomClickWarning() {
    if (profile_ == nullptr || profile_->isshownmissedpenalty) return true;
    profile_->isshownmissedpenalty = true;
    setSceneItemsDisabled(true);
    showDialog(getDialog(L"randomClickingDlg"), kHelpMode, kHelpSeconds);
    return false;
}

void kaApplication::showLockFound() {
    // Both lock dialogs must exist before the one-time flag is used up, though just this one is
    // opened here.
    kaLeaveDialog* found = getDialog(L"lockFoundDlg");
    if (profile_ == nullptr || profile_->playingUnlimited || page_ != kEyeSpyPage || found == nullptr ||
        getDialog(L"allLocksFoundDlg") == nullptr || !profile_->isfirsttimefoundlock)
        return;
    if (profile_->locks == profile_->totalLocks) profile_->islocksallfound = true;
    profile_->isfirsttimefoundlock = false;
    hideHintDialogs();
    setSceneItemsDisabled(true);
    showDialog(found, kHelpMode, kHelpSeconds);
}

void kaApplication::showFindHiddenLocks() {
    hideHintDialogs();
    setSceneItemsDisabled(true);
    showDialog(getDialog(L"findHiddenLocksDlg"), kHelpMode, kHelpSeconds);
}

// ---- The clock ----

void kaApplication::onClockWarning(int kind) {
    if (profile_ == nullptr || profile_->playingUnlimited) return;
    kaLeaveDialog* dialog = getDialog(L"timeWarningDlg");
    // This kind stops play and opens the dialog at once, with no fade; the other kinds just play a
    // sound.
    if (kind == kWarningNow) {
        hideHintDialogs();
        setPageInteractive(false);
        transitionDelay_ = 0.0f;
        showDialog(dialog, kHelpMode, 0.0f);
        return;
    }
    if (dialog == nullptr) return;
    // Kinds 2 and 4 select the sound of the same number, and other values fall back to sound 1.
    const int sound = kind == 2 || kind == kTickingSound ? kind : 1;
    if (xuiSFX* sfx = dialog->getSpecialSound(sound)) sfx->play();
}

void kaApplication::stopTickingSound() {
    kaLeaveDialog* dialog = getDialog(L"timeWarningDlg");
    xuiSFX* ticking = dialog != nullptr ? dialog->getSpecialSound(kTickingSound) : nullptr;
    // Stops by sample, which ends every channel playing it. A handle of 0 means no sample is
    // loaded.
    if (ticking != nullptr && ticking->getSample() != 0) BASS_SampleStop(ticking->getSample());
}

void kaApplication::onTimeUp() {
    // Without a profile the time-up still goes ahead, unlike onClockWarning, which returns.
    if (profile_ != nullptr && profile_->playingUnlimited) return;
    stopTickingSound();
    hideHintDialogs();
    transitionDelay_ = 0.0f;
    // Pages 16 and 17 get the final puzzle's own lost dialog.
    const bool finalPuzzle = page_ == 16 || page_ == 17;
    showDialog(getDialog(finalPuzzle ? L"finalPuzzleLostDlg" : L"gameLostDlg"), kLostMode, kHelpSeconds);
    setPageInteractive(false);
}

}  // namespace lum
