#pragma once
// Nodes that answer a game kind (a jigsaw piece, a floating text, ...), for
// the kinds whose classes later land.
#include "controls/xuiFrame.h"
#include "controls/xuiImage.h"

namespace app_test {

class KindImage : public lum::xuiImage {
public:
    explicit KindImage(int kind) : kind_(kind) {}
    bool isKindOf(int kind) const override { return kind == kind_ || xuiImage::isKindOf(kind); }

private:
    int kind_;
};

// A plain control of a game kind, picked by its rectangle unless the kind says otherwise.
class KindControl : public lum::xuiFrame {
public:
    explicit KindControl(int kind) : kind_(kind) {}
    bool isKindOf(int kind) const override { return kind == kind_ || xuiFrame::isKindOf(kind); }

private:
    int kind_;
};

}  // namespace app_test
