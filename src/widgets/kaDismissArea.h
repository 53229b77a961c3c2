#pragma once
// An area that ends an overlay: a left press inside it unfreezes the
// underlay, hides the overlay and then lets the subclass tell its host. The
// nodes belong to the document and may be of any kind; a missing one is
// skipped.
#include "controls/xuiControl.h"

namespace lum {

class kaDismissArea : public xuiControl {
public:
    explicit kaDismissArea(int type) : xuiControl(type) {}

    void setUnderlay(xuiNode* node) { underlay_ = node; }
    xuiNode* getUnderlay() const { return underlay_; }
    void setOverlay(xuiNode* node) { overlay_ = node; }
    xuiNode* getOverlay() const { return overlay_; }

    // Consumes a left press inside the rect (coordinates of the parent); nothing else.
    bool handleEvent(const InputEvent& event) override;

protected:
    // After the nodes have changed.
    virtual void onDismissed() = 0;

private:
    xuiNode* underlay_ = nullptr;
    xuiNode* overlay_ = nullptr;
};

}  // namespace lum
