// The question before a finished unlimited mode starts again from the main menu.
#include "application/kaApplication.h"

namespace lum {
namespace {

constexpr float kOpenSeconds = 0.2f;

}  // namespace

void kaApplication::showRestartUnlimited(int kind) {
    showDialog(getDialog(kind == 0 ? L"restartUnlimitedDlg" : L"restartUnlimitedBonusGameDlg"), 1, kOpenSeconds);
}

}  // namespace lum
