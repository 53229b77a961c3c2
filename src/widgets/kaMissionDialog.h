#pragma once
// The click area of the mission start and end screens: a left press inside
// it unfreezes the underlay, hides the overlay and tells the host that the
// mission dialog is done.
#include "widgets/kaDismissArea.h"

namespace lum {

class kaMissionDialogHost;

class kaMissionDialog : public kaDismissArea {
public:
    kaMissionDialog();

    bool isKindOf(int kind) const override;

    void setHost(kaMissionDialogHost* host) { host_ = host; }
    kaMissionDialogHost* getHost() const { return host_; }

protected:
    void onDismissed() override;

private:
    kaMissionDialogHost* host_ = nullptr;
};

}  // namespace lum
