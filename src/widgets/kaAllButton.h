#pragma once
// The navigation button of the main document: a click hides (or, for the
// options and instructions commands, freezes) the underlay, shows the overlay
// with its buttons in the hover state the resting pointer gives them, shows
// the second overlay and hands the button's command to the host. The button
// can also fade its alpha, linearly, through the engine button's fade fields.
//
// The nodes belong to the document and may be of any kind; a missing one is
// skipped.
#include <string>

#include "controls/xuiButton.h"

namespace lum {

class kaButtonHost;

class kaAllButton : public xuiButton {
public:
    kaAllButton();

    bool isKindOf(int kind) const override;

    void setHost(kaButtonHost* host) { host_ = host; }
    kaButtonHost* getHost() const { return host_; }
    void setUnderlay(xuiNode* node) { underlay_ = node; }
    xuiNode* getUnderlay() const { return underlay_; }
    void setOverlay(xuiNode* node) { overlay_ = node; }
    xuiNode* getOverlay() const { return overlay_; }
    void setOverlay2(xuiNode* node) { overlay2_ = node; }
    xuiNode* getOverlay2() const { return overlay2_; }
    void setValue(const std::wstring& value) { value_ = value; }
    const std::wstring& getValue() const { return value_; }

    // Moves the button to the middle of its parent control's width, keeping
    // y; nothing when the parent is no control.
    void centerInParent();

    void onClick() override;
    // The fade, then the click the drawing marked.
    void update(float dt) override;
    // The hand, unless disabled.
    bool applyCursor(xuiCursor* cursor) override;

private:
    void stepFade(float dt);

    kaButtonHost* host_ = nullptr;
    xuiNode* underlay_ = nullptr;
    xuiNode* overlay_ = nullptr;
    xuiNode* overlay2_ = nullptr;
    std::wstring value_;
};

}  // namespace lum
