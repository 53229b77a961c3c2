#pragma once
// The panel's pause button: a click freezes the underlay (the page stays in
// view), shows the pause overlay and pauses the game through the host. It
// asks for the hand cursor even while disabled.
//
// The nodes belong to the document and may be of any kind; a missing one is
// skipped. The element factory may replace the overlay with a pause overlay
// container that follows the button in the document.
#include "controls/xuiButton.h"

namespace lum {

class kaButtonHost;

class kaPauseButton : public xuiButton {
public:
    kaPauseButton();

    bool isKindOf(int kind) const override;

    void setHost(kaButtonHost* host) { host_ = host; }
    kaButtonHost* getHost() const { return host_; }
    void setUnderlay(xuiNode* node) { underlay_ = node; }
    xuiNode* getUnderlay() const { return underlay_; }
    void setOverlay(xuiNode* node) { overlay_ = node; }
    xuiNode* getOverlay() const { return overlay_; }

    void onClick() override;
    bool applyCursor(xuiCursor* cursor) override;

private:
    kaButtonHost* host_ = nullptr;
    xuiNode* underlay_ = nullptr;
    xuiNode* overlay_ = nullptr;
};

}  // namespace lum
