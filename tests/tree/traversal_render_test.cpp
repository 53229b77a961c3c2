// The rendering pass draws exactly the dirty areas, each call clipped to one.
#include <gtest/gtest.h>

#include <algorithm>

#include "texture_fake_driver.h"
#include "traversal_probe.h"
#include "tree/xuiDocument.h"
#include "traversal/xuiRenderingTraversal.h"
#include "render/xuiTexture.h"

namespace lum {
namespace {

class TraversalRender : public ::testing::Test {
protected:
    // Rects are relative to the parent, so on screen left covers x 100 to 199 and right 150 to
    // 249, overlapping from 150 to 199.
    TraversalRender() : screen(driver.makeSurface(800, 600, 32, kTextureAlphaMask, 24, 0)) {
        // doc > box (100,100) > [left (0,0,100,100), right (50,0,100,100)], top (0,0,50,50)
        box = addProbe<ProbeBox>(&doc, log, "box", {100, 100, 300, 200});
        left = addProbe<ProbeControl>(box, log, "left", {0, 0, 100, 100});
        right = addProbe<ProbeControl>(box, log, "right", {50, 0, 100, 100});
        top = addProbe<ProbeControl>(&doc, log, "top", {0, 0, 50, 50});
        // Tests start with an empty dirty region and mark their own areas.
        doc.clearDirty();
    }
    // Clearing the log first makes the result hold this pass alone. Both depths must be back at 0,
    // or the traversal pushed an origin or clip that it didn't pop.
    Log render() {
        log.clear();
        RenderContext ctx(&screen);
        xuiRenderingTraversal(ctx).traverse(&doc);
        EXPECT_EQ(ctx.getOriginDepth(), 0);
        EXPECT_EQ(ctx.getClipDepth(), 0);
        return log;
    }

    // Declaration order matters: screen is built from a surface that driver makes, and log must
    // outlive the probes in doc that refer to it.
    FakeDriver driver;
    xuiTexture screen;
    Log log;
    xuiDocument doc;
    ProbeBox* box;
    ProbeControl* left;
    ProbeControl* right;
    ProbeControl* top;
};

TEST_F(TraversalRender, OnlyDirtyRectanglesAreDrawn) {
    doc.invalidateRect(Rect{120, 110, 10, 10});  // inside left only
    doc.invalidateRect(Rect{160, 150, 20, 10});  // where left and right overlap
    // Each node handles all its rectangles before the next node draws, and the overlay follows the
    // children. The second rectangle hits both children, the first only left.
    EXPECT_EQ(render(), (Log{
                            "render box 120,110,10,10",
                            "render box 160,150,20,10",
                            "render left 120,110,10,10",
                            "render left 160,150,20,10",
                            "render right 160,150,20,10",
                            "overlay box 120,110,10,10",
                            "overlay box 160,150,20,10",
                        }));
    EXPECT_TRUE(doc.getDirtyRegion().isEmpty());
    EXPECT_TRUE(left->getUpdateRegion().isEmpty());
    // A second pass has nothing left to draw.
    EXPECT_EQ(render(), Log{});
}

TEST_F(TraversalRender, DriverClipFollowsEachRectangle) {
    doc.invalidateRect(Rect{120, 110, 10, 10});
    render();
    // The pass and the container apply the clip; each render narrows it, and
    // the driver's clip comes back to the whole screen after it.
    ASSERT_GE(driver.clips.size(), 2u);
    for (const FakeClip& c : driver.clips) EXPECT_EQ(c.target, screen.getSurface());
    // The last two entries belong to the final render call: narrowed to the rectangle, then
    // restored.
    EXPECT_EQ(driver.clips[driver.clips.size() - 2].clip, (Rect{120, 110, 10, 10}));
    EXPECT_EQ(driver.clips.back().clip, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(driver.target, nullptr);  // the previous target is back
}

TEST_F(TraversalRender, UpdateRegionsDrawWithoutDirtyAreas) {
    Region own;
    // The region is in the box's coordinates. It misses right, which starts at x 50, but lies in
    // left, so it is drawn at 100 + 10 = 110. The box itself gets no call.
    own.addRect(Rect{10, 10, 5, 5});
    right->addToUpdateRegion(own);  // outside right's rect: dropped
    left->addToUpdateRegion(own);
    EXPECT_EQ(render(), (Log{"render left 110,110,5,5"}));
}

TEST_F(TraversalRender, HiddenAndSkippedSubtreesAreNotDrawn) {
    struct Case {
        int boxFlags;
        bool drawn;
    };
    const Case cases[] = {
        {kNodeAllFlags, true},
        {kNodeTraverse | kNodeRender, true},  // frozen stays visible
        {kNodeTraverse, false},
        {kNodeAllFlags & ~kNodeTraverse, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxFlags);
        box->setFlags(c.boxFlags);
        // The previous pass emptied the region, so each case has to mark everything again.
        doc.invalidateAll();
        Log drawn = render();
        // The full text is matched, so left must be drawn once with its whole rect as clip. Top
        // lies outside the box and is drawn whatever the box's flags are.
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "render left 100,100,100,100"), c.drawn ? 1 : 0);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "render top 0,0,50,50"), 1);
        EXPECT_TRUE(doc.getDirtyRegion().isEmpty());
    }
}

TEST_F(TraversalRender, DirtyRegionIsEmptiedWhenNothingIsDrawn) {
    // The box ends at 400,300 and top at 50,50, so this area touches no node.
    doc.invalidateRect(Rect{700, 500, 10, 10});
    EXPECT_EQ(render(), Log{});
    EXPECT_TRUE(doc.getDirtyRegion().isEmpty());
}

TEST_F(TraversalRender, UnclippedControlsDrawOncePerRectangleUnderTheSameClip) {
    left->setClip(false);
    doc.invalidateRect(Rect{100, 100, 10, 10});
    doc.invalidateRect(Rect{150, 150, 10, 10});
    Log drawn = render();
    // The prefix match counts calls to left under whatever clip. Together with the exact count
    // below, it rules out an extra call under another clip.
    EXPECT_EQ(
        std::count_if(drawn.begin(), drawn.end(), [](const std::string& s) { return s.rfind("render left", 0) == 0; }),
        2);
    // Both calls see the container's clip, not the rectangles.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "render left 0,0,800,600"), 2);
}

TEST_F(TraversalRender, NestedContainersMoveTheOrigin) {
    // The origins add up: 100 + 20 + 1 = 121 and 100 + 30 + 2 = 132, which is exactly the area
    // marked dirty below.
    auto* inner = addProbe<ProbeBox>(box, log, "inner", {20, 30, 50, 50});
    auto* deep = addProbe<ProbeControl>(inner, log, "deep", {1, 2, 3, 4});
    (void)deep;
    doc.clearDirty();
    doc.invalidateRect(Rect{121, 132, 3, 4});
    Log drawn = render();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "render deep 121,132,3,4"), drawn.end());
}

TEST_F(TraversalRender, WithoutATargetSurfaceNothingReachesTheDriver) {
    xuiTexture empty;
    RenderContext ctx(&empty);
    doc.invalidateAll();
    xuiRenderingTraversal(ctx).traverse(&doc);
    EXPECT_TRUE(driver.clips.empty());
    EXPECT_TRUE(doc.getDirtyRegion().isEmpty());
    // The probes are still visited, but each must log "out", as the context has nowhere to draw.
    // This test doesn't go through render(), so the log holds just this traversal.
    for (const std::string& line : log) EXPECT_NE(line.find(" out"), std::string::npos) << line;
}

}  // namespace
}  // namespace lum
