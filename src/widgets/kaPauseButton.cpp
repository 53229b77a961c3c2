/*
 * Runs the pause click as a chain of steps that each check their own pointer, so a missing node or
 * host does not stop the others.
 */
#include "widgets/kaPauseButton.h"

#include "application/kaNodeKinds.h"
#include "controls/xuiCursor.h"
#include "widgets/kaButtonHost.h"

namespace lum {

kaPauseButton::kaPauseButton() : xuiButton(kKindPauseButton) {}

bool kaPauseButton::isKindOf(int kind) const {
    return kind == kKindPauseButton || kind == kNodeButton || kind == kNodeControl;
}

void kaPauseButton::onClick() {
    if (underlay_ != nullptr) underlay_->freeze();
    if (overlay_ != nullptr) overlay_->show();
    // The button is back at rest before pauseGame runs.
    setState(kButtonNormal);
    if (host_ != nullptr) host_->pauseGame();
}

bool kaPauseButton::applyCursor(xuiCursor* cursor) {
    if (cursor != nullptr) cursor->setShape(L"hand");
    return true;
}

}  // namespace lum
