#pragma once
// The area of the pause overlay that ends the pause: a left press inside it
// unfreezes the underlay, hides the overlay and resumes the game through the
// host.
#include "widgets/kaDismissArea.h"

namespace lum {

class kaButtonHost;

class kaUnpauseHotSpot : public kaDismissArea {
public:
    kaUnpauseHotSpot();

    bool isKindOf(int kind) const override;

    void setHost(kaButtonHost* host) { host_ = host; }
    kaButtonHost* getHost() const { return host_; }

protected:
    void onDismissed() override;

private:
    kaButtonHost* host_ = nullptr;
};

}  // namespace lum
