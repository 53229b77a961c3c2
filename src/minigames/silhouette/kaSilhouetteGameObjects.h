#pragma once
// The content a silhouette level file brings: the picture's objects are the
// silhouette objects among the children of its first child.
#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaSilhouetteGameObjects : public xuiContainer {
public:
    kaSilhouetteGameObjects() : xuiContainer(kKindSilhouetteObjects) {}

    bool isKindOf(int kind) const override {
        return kind == kKindSilhouetteObjects || kind == kNodeContainer || kind == kNodeControl;
    }
};

}  // namespace lum
