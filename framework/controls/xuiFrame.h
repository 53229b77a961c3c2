#pragma once
// Fills its rectangle with one colour, blended by the colour's alpha.
#include "controls/xuiControl.h"

namespace lum {

struct FrameColour {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;
};

class xuiFrame : public xuiControl {
public:
    xuiFrame() : xuiControl(kNodeFrame) {}
    xuiFrame(const xuiFrame&) = delete;

    void render(RenderContext& ctx) override;

    const FrameColour& getColour() const { return colour_; }
    // Replaces the colour; redraws the frame.
    void setColour(const FrameColour& colour);
    // Stores a as the colour's alpha as given (not clamped); redraws the frame.
    void setAlpha(int a);

private:
    FrameColour colour_;
};

}  // namespace lum
