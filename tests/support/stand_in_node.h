#pragma once
// A container that answers one game kind more: it stands in for a node of a
// game class not built yet, so the application binds and fades it by kind.
#include "tree/xuiContainer.h"

namespace testing_support {

class StandIn : public lum::xuiContainer {
public:
    explicit StandIn(int kind) : kind_(kind) {}
    bool isKindOf(int kind) const override { return kind == kind_ || xuiContainer::isKindOf(kind); }

private:
    int kind_;
};

}  // namespace testing_support
