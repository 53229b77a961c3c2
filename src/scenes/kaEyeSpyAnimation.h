#pragma once
// A one-shot animation image of the hidden-object scene (the hint, success
// and miss effects). The scene area keeps one template of each and plays
// copies; a copy hides itself and marks itself finished when its animation
// ends, and the area then deletes it.
#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"

namespace lum {

class kaEyeSpyAnimation : public xuiImage {
public:
    kaEyeSpyAnimation() : xuiImage(kKindEyeSpyAnimation) {}
    kaEyeSpyAnimation(const kaEyeSpyAnimation& other) = default;

    bool isKindOf(int kind) const override { return kind == kKindEyeSpyAnimation || engineIsKindOf(kNodeImage, kind); }
    void onAnimationEnd() override;

    bool isFinished() const { return finished_; }
    void setFinished(bool finished) { finished_ = finished; }

private:
    bool finished_ = false;
};

}  // namespace lum
