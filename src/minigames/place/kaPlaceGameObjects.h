#pragma once
// The content a place-the-objects level file brings: the two pictures'
// objects under "left" / "leftside" and "rightside", pairing by child index.
#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaPlaceGameObjects : public xuiContainer {
public:
    kaPlaceGameObjects() : xuiContainer(kKindPlaceObjects) {}

    bool isKindOf(int kind) const override {
        return kind == kKindPlaceObjects || kind == kNodeContainer || kind == kNodeControl;
    }
};

}  // namespace lum
