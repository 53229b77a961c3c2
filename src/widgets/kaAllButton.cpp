#include "widgets/kaAllButton.h"

#include <algorithm>

#include "application/kaNodeKinds.h"
#include "controls/xuiCursor.h"
#include "widgets/kaButtonFade.h"
#include "widgets/kaButtonHost.h"
#include "widgets/kaHoverStates.h"

namespace lum {

namespace {

// Dialogs opened by these commands stand over a page that stays in view.
bool keepsUnderlayInView(const std::wstring& command) {
    return command == L"optionsBtn" || command == L"instructionsBtn";
}

}  // namespace

kaAllButton::kaAllButton() : xuiButton(kKindAllButton) {}

bool kaAllButton::isKindOf(int kind) const {
    return kind == kKindAllButton || kind == kNodeButton || kind == kNodeControl;
}

void kaAllButton::centerInParent() {
    xuiNode* parent = getParent();
    if (parent == nullptr || !parent->isKindOf(kNodeControl)) return;
    auto* control = dynamic_cast<xuiControl*>(parent);
    if (control == nullptr) return;
    const Rect r = getRect(false);
    const int x = control->getRect(false).w / 2 - r.w / 2;
    setRect(x, r.y, r.w, r.h, true);
}

void kaAllButton::onClick() {
    if (underlay_ != nullptr) {
        if (keepsUnderlayInView(value_)) {
            underlay_->freeze();
        } else {
            underlay_->hide();
        }
    }
    if (overlay_ != nullptr) overlay_->show();
    // Disabled buttons of the overlay come out enabled, in the state the
    // resting pointer gives them.
    setChildButtonHover(overlay_, true);
    if (overlay2_ != nullptr) overlay2_->show();
    if (host_ != nullptr && !value_.empty()) host_->onButton(value_);
}

void kaAllButton::stepFade(float dt) {
    const std::optional<float> step = stepButtonFade(fade(), dt);
    if (!step) return;
    // The end alpha is taken as it is; on the way it stays within 0..1.
    const float alpha = fade().duration > 0.0f ? std::clamp(*step, 0.0f, 1.0f) : *step;
    setCaptionAlpha(alpha);
    setAlpha(alpha);
}

void kaAllButton::update(float dt) {
    stepFade(dt);
    xuiButton::update(dt);
}

bool kaAllButton::applyCursor(xuiCursor* cursor) {
    if (getState() == kButtonDisabled) return false;
    if (cursor != nullptr) cursor->setShape(L"hand");
    return true;
}

}  // namespace lum
