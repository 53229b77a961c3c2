#pragma once
// The area of the pause overlay that ends the pause: a left press inside it
// unfreezes the underlay, hides the overlay and resumes the game through the
// host. The nodes belong to the document and may be of any kind; a missing
// one is skipped.
#include "controls/xuiControl.h"

namespace lum {

class kaButtonHost;

class kaUnpauseHotSpot : public xuiControl {
public:
    kaUnpauseHotSpot();

    bool isKindOf(int kind) const override;

    void setHost(kaButtonHost* host) { host_ = host; }
    kaButtonHost* getHost() const { return host_; }
    void setUnderlay(xuiNode* node) { underlay_ = node; }
    xuiNode* getUnderlay() const { return underlay_; }
    void setOverlay(xuiNode* node) { overlay_ = node; }
    xuiNode* getOverlay() const { return overlay_; }

    // Consumes a left press inside the rect (coordinates of the parent); nothing else.
    bool handleEvent(const InputEvent& event) override;

private:
    kaButtonHost* host_ = nullptr;
    xuiNode* underlay_ = nullptr;
    xuiNode* overlay_ = nullptr;
};

}  // namespace lum
