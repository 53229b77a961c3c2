#pragma once
// The click area of the mission start and end screens: a left press inside
// it unfreezes the underlay, hides the overlay and tells the host that the
// mission dialog is done. The nodes belong to the document and may be of any
// kind; a missing one is skipped.
#include "controls/xuiControl.h"

namespace lum {

class kaMissionDialogHost;

class kaMissionDialog : public xuiControl {
public:
    kaMissionDialog();

    bool isKindOf(int kind) const override;

    void setHost(kaMissionDialogHost* host) { host_ = host; }
    kaMissionDialogHost* getHost() const { return host_; }
    void setUnderlay(xuiNode* node) { underlay_ = node; }
    xuiNode* getUnderlay() const { return underlay_; }
    void setOverlay(xuiNode* node) { overlay_ = node; }
    xuiNode* getOverlay() const { return overlay_; }

    // Consumes a left press inside the rect (coordinates of the parent); nothing else.
    bool handleEvent(const InputEvent& event) override;

private:
    kaMissionDialogHost* host_ = nullptr;
    xuiNode* underlay_ = nullptr;
    xuiNode* overlay_ = nullptr;
};

}  // namespace lum
