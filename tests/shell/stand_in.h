#pragma once
// A container that answers one game kind more: it stands in for a node of a
// game class not built yet (a page, a puzzle), so the binding finds it.
#include "tree/xuiContainer.h"

namespace lum::shell_test {

class StandIn : public xuiContainer {
public:
    explicit StandIn(int kind) : kind_(kind) {}
    bool isKindOf(int kind) const override { return kind == kind_ || xuiContainer::isKindOf(kind); }

private:
    int kind_;
};

}  // namespace lum::shell_test
