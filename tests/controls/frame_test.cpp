// Frames fill their rectangle with their colour, blended by its alpha.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_stage.h"
#include "controls/xuiFrame.h"

namespace controls_test {
namespace {

// Each case draws a yellow frame over the backdrop of a fresh Stage, then compares one pixel
// inside with a blend worked out from the alpha and pixels just outside with the plain backdrop.
int channel(uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

TEST(Frame, FillsItsRectBlendedByItsAlpha) {
    struct Case {
        std::string name;
        int alpha;
        double cover;  // how much of the frame's colour shows
    };
    const std::vector<Case> cases = {
        {"opaque", 255, 1.0},
        {"half", 128, 128 / 255.0},
        {"transparent", 0, 0.0},
        {"above 255 as opaque", 300, 1.0},
        {"below 0 as transparent", -5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        stage.addBackdrop();
        auto* frame = stage.add(std::make_unique<xuiFrame>(), Rect{50, 60, 30, 20});
        frame->setColour(FrameColour{255, 255, 0, 255});
        frame->setAlpha(c.alpha);
        // The getter gives back 300 and -5 unchanged; the limit to 0..255 shows only in the
        // drawing.
        EXPECT_EQ(frame->getColour().a, c.alpha);
        stage.frame();
        const uint32_t inside = stage.pixel(65, 70);
        // Yellow has full red and no blue, so red mixes both colours while blue comes from the
        // backdrop alone, scaled by 1 - cover.
        const double red = 255 * c.cover + channel(kBackground, 16) * (1 - c.cover);
        const double blue = channel(kBackground, 0) * (1 - c.cover);
        EXPECT_NEAR(channel(inside, 16), red, 2);
        EXPECT_NEAR(channel(inside, 0), blue, 2);
        // Exactly its rect.
        EXPECT_EQ(stage.pixel(49, 70), kBackground);
        // The rectangle covers x 50..79 and y 60..79, so 80 is the first column or row outside.
        EXPECT_EQ(stage.pixel(80, 70), kBackground);
        EXPECT_EQ(stage.pixel(65, 80), kBackground);
    }
}

}  // namespace
}  // namespace controls_test
