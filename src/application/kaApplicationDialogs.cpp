// The game's dialogs opened and closed, with their timed effects.
#include "application/kaApplication.h"

namespace lum {

void kaApplication::showDialog(kaLeaveDialog*, int, float, Completion) {}

void kaApplication::hideDialog(kaLeaveDialog*, float, Completion) {}

void kaApplication::startShowEffect(xuiNode*, xuiFrame*, int, float, Completion) {}

void kaApplication::startHideEffect(xuiNode*, float, Completion) {}

bool kaApplication::dialogEffectStep(RenderContext&, kaApplication*, void*, float) { return true; }

void kaApplication::captureDialog(xuiNode*) {}

void kaApplication::restoreDialog() {}

}  // namespace lum
