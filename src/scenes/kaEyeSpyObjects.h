#pragma once
// The container of a hidden-object scene's pieces; nothing of its own but its kind.
#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaEyeSpyObjects : public xuiContainer {
public:
    kaEyeSpyObjects() : xuiContainer(kKindEyeSpyObjects) {}

    bool isKindOf(int kind) const override {
        return kind == kKindEyeSpyObjects || engineIsKindOf(kNodeContainer, kind);
    }
};

}  // namespace lum
