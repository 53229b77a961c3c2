#pragma once
// The content a spot-the-difference level file brings: both pictures'
// objects under "left" / "leftside" and "rightside", pairing by child index.
#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaSpotDiffObjects : public xuiContainer {
public:
    kaSpotDiffObjects() : xuiContainer(kKindSpotDiffObjects) {}

    bool isKindOf(int kind) const override {
        return kind == kKindSpotDiffObjects || kind == kNodeContainer || kind == kNodeControl;
    }
};

}  // namespace lum
