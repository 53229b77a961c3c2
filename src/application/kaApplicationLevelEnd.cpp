// The level's end: the mini-game won, the clue, the level summary with its
// time bonus, and the next level's map; the end of an unlimited mode.
#include "application/kaApplication.h"
#include "application/kaPlayerProfile.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum {
namespace {

constexpr float kFinishSeconds = 0.05f;

}  // namespace

void kaApplication::setCurrentProfile(kaPlayerProfile* profile) {
    profile_ = profile;
    if (pda_ != nullptr) pda_->setProfile(profile);
}

void kaApplication::onMiniGameWon() {}

void kaApplication::onLevelSummaryShown() {}

void kaApplication::showFinishUnlimited() {
    if (profile_ == nullptr) return;
    setPageInteractive(false);
    const bool seekAndFind = profile_->unlimitedmode == 0;
    showDialog(getDialog(seekAndFind ? L"finishUnlimitedDlg" : L"finishBonusGameDlg"), 2, kFinishSeconds);
    if (seekAndFind) {
        profile_->isunlimitedsaffinish = false;
        profile_->isunlimitedsafrestarted = true;
    } else {
        profile_->isunlimitedbonusfinish = false;
        profile_->isunlimitedbonusrestarted = true;
    }
}

}  // namespace lum
