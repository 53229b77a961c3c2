/*
 * Asks for the end of the program through a flag instead of ending it directly, so the code that
 * delivered the click still runs to completion; without an application nothing happens.
 */
#include "widgets/kaQuitButton.h"

#include "application/kaNodeKinds.h"
#include "controls/xuiCursor.h"
#include "run/xuiApplicationHost.h"

namespace lum {

kaQuitButton::kaQuitButton() : xuiButton(kKindQuitButton) {}

bool kaQuitButton::isKindOf(int kind) const {
    return kind == kKindQuitButton || kind == kNodeButton || kind == kNodeControl;
}

void kaQuitButton::onClick() {
    if (application_ != nullptr) application_->quit = true;
}

bool kaQuitButton::applyCursor(xuiCursor* cursor) {
    if (cursor != nullptr) cursor->setShape(L"hand");
    return true;
}

}  // namespace lum
