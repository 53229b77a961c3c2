// A frame presents the screen only where it drew: the dirty rectangles of
// its rendering pass, in one request, and nothing at all when nothing changed.
#include <gtest/gtest.h>

#include <vector>

#include "control_stage.h"

namespace controls_test {
namespace {

// The tests put recording functions into the display driver's table, render through a Stage and
// compare what was sent to the screen with what was drawn. SetUp() renders one frame before the
// recorders go in, so the first full drawing is not counted. The recorders write to one shared
// object, which SetUp() empties for each test, and TearDown() selects the driver table again.
struct Presented {
    std::vector<std::vector<Rect>> updates;  // one entry per request
    int flips = 0;
};
Presented presented;

void recordRects(DriverScreen*, const Rect* rects, int count) { presented.updates.emplace_back(rects, rects + count); }
// A single rectangle is stored as a list of one, so a request through either hook counts as one
// entry.
void recordRect(DriverScreen*, int x, int y, int w, int h) { presented.updates.push_back({Rect{x, y, w, h}}); }
void recordFlip(DriverScreen*) { ++presented.flips; }

class FramePresent : public ::testing::Test {
protected:
    void SetUp() override {
        stage.addBackdrop();
        square = stage.add(std::make_unique<xuiFrame>(), Rect{100, 100, 40, 30});
        square->setColour(FrameColour{255, 0, 0, 255});
        stage.frame();
        displayDriver().updateRects = recordRects;
        displayDriver().updateRect = recordRect;
        displayDriver().flip = recordFlip;
        presented = Presented();
    }
    void TearDown() override { selectDisplayDriverTable("tzSDL"); }

    Stage stage;
    xuiFrame* square = nullptr;
};

TEST_F(FramePresent, OnlyTheChangedAreaIsPresented) {
    square->setColour(FrameColour{0, 255, 0, 255});
    stage.invalidate(Rect{300, 200, 10, 10});
    const Region drawn = stage.render();
    const Point o = stage.origin();
    ASSERT_EQ(presented.updates.size(), 1u);
    EXPECT_EQ(presented.updates[0], drawn.rects());
    // The expectation goes through Region too, so both lists are split and ordered alike. Regions
    // are in screen coordinates, hence the added origin.
    Region expected;
    expected.addRect(Rect{o.x + 100, o.y + 100, 40, 30});
    expected.addRect(Rect{o.x + 300, o.y + 200, 10, 10});
    EXPECT_EQ(drawn.rects(), expected.rects());
    EXPECT_EQ(presented.flips, 0);
    EXPECT_EQ(stage.pixel(120, 110), 0x00FF00u);
}

TEST_F(FramePresent, AFrameThatDrewNothingPresentsNothing) {
    // Nothing was invalidated since the frame in SetUp(), so these three have no area to draw.
    for (int i = 0; i < 3; ++i) stage.frame();
    EXPECT_TRUE(presented.updates.empty());
    EXPECT_EQ(presented.flips, 0);
}

}  // namespace
}  // namespace controls_test
