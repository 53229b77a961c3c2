// Rendering passes on the real driver (SDL's dummy video), pixels read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "driver/DisplayDriver.h"
#include "render/RenderContext.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "traversal/xuiRenderingTraversal.h"
#include "render/xuiTexture.h"

namespace lum {
namespace {

// Fills its whole rect with one opaque colour.
class Painter : public xuiControl {
public:
    explicit Painter(uint32_t rgb) : rgb(rgb) {}
    // Shifts bind tighter than &, so each byte is cut out on its own: 0x00FF00 gives red 0, green
    // 255, blue 0. Alpha is fixed at 255, so a repaint fully replaces what was there.
    void render(RenderContext& ctx) override {
        ctx.setFillColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                         static_cast<int>(rgb & 0xFF), 255);
        ctx.fillRect(getRect(false));
    }
    uint32_t rgb;
};

class TraversalPixels : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value that is already in the environment. It has to be set
        // before init, which starts the video driver.
        setenv("SDL_VIDEODRIVER", "dummy", 0);  // ctest sets it; a direct run may not
        // The order matters: choose the driver table, start it, then ask for a mode. Each ASSERT
        // ends SetUp at the first failure; gtest then skips the test body but still runs TearDown.
        ASSERT_TRUE(selectDisplayDriverTable("tzSDL"));
        ASSERT_TRUE(driverCall(&DisplayDriver::init, ""));
        screen_ = driverCall(&DisplayDriver::setVideoMode, 800, 600, 32, kVideoWindowed);
        ASSERT_NE(screen_, nullptr);
        driverCall(&DisplayDriver::setDrawFlags, kDrawTextured | kDrawNoScaling);
    }
    void TearDown() override { driverCall(&DisplayDriver::quit); }

    // Reads one 32-bit pixel. Rows are pitch bytes apart, which need not be width * 4. The top
    // byte is masked off, so comparisons ignore alpha. There is no bounds check: x and y must lie
    // inside the surface.
    static uint32_t rgbAt(DriverSurface* s, int x, int y) {
        uint32_t value;
        std::memcpy(&value, static_cast<unsigned char*>(s->pixels) + y * s->pitch + x * 4, 4);
        return value & 0x00FFFFFF;
    }

    DriverScreen* screen_ = nullptr;
};

TEST_F(TraversalPixels, RedrawsExactlyTheDirtyRectangles) {
    xuiTexture target;
    target.create(800, 600);
    ASSERT_NE(target.getSurface(), nullptr);
    DriverSurface* pixels = target.getSurface();

    xuiDocument doc;
    auto* box = doc.addChild(std::make_unique<xuiContainer>());
    box->setAutoGeometry(false, false, false, false);
    box->setRect(100, 100, 400, 300, true);
    auto* back = box->addChild(std::make_unique<Painter>(0x0000FF));
    back->setRect(0, 0, 400, 300, true);
    auto* front = box->addChild(std::make_unique<Painter>(0x00FF00));
    front->setRect(50, 50, 100, 100, true);
    // Each pass gets a fresh context, so only the texture's pixels and the document's dirty region
    // carry over from one pass to the next.
    auto pass = [&] {
        RenderContext ctx(&target);
        xuiRenderingTraversal(ctx).traverse(&doc);
    };

    doc.invalidateAll();
    pass();
    // Edges are half-open. The box covers x 100 to 499 and y 100 to 399, so 500,400 keeps the
    // texture's initial 0. The front painter covers 150 to 249 both ways, so 250,250 shows the
    // back one.
    EXPECT_EQ(rgbAt(pixels, 99, 99), 0u);
    EXPECT_EQ(rgbAt(pixels, 100, 100), 0x0000FFu);
    EXPECT_EQ(rgbAt(pixels, 150, 150), 0x00FF00u);
    EXPECT_EQ(rgbAt(pixels, 249, 249), 0x00FF00u);
    EXPECT_EQ(rgbAt(pixels, 250, 250), 0x0000FFu);
    EXPECT_EQ(rgbAt(pixels, 500, 400), 0u);

    // New colours, but only two areas are dirty: nothing else may change.
    back->rgb = 0xFF0000;
    front->rgb = 0xFFFFFF;
    // Dropping anything marked so far leaves just the two rectangles below for the second pass.
    doc.clearDirty();
    doc.invalidateRect(Rect{120, 120, 10, 10});  // the back painter only
    doc.invalidateRect(Rect{160, 140, 20, 20});  // across the front painter's top edge
    pass();
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    // Each probe sits on or just past an edge. The first area ends at 129, so 130,120 keeps the
    // old blue. In the second, y 140 to 149 is above the front painter and turns red, y 150 to 159
    // turns white, and 160,160 keeps the old green.
    const Probe probes[] = {
        {120, 120, 0xFF0000}, {129, 129, 0xFF0000}, {119, 120, 0x0000FF}, {130, 120, 0x0000FF},
        {120, 130, 0x0000FF}, {160, 140, 0xFF0000}, {179, 149, 0xFF0000}, {160, 150, 0xFFFFFF},
        {179, 159, 0xFFFFFF}, {180, 155, 0x00FF00}, {160, 160, 0x00FF00}, {159, 145, 0x0000FF},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(rgbAt(pixels, p.x, p.y), p.rgb) << p.x << "," << p.y;
    }
    EXPECT_TRUE(doc.getDirtyRegion().isEmpty());
}

// A control with its clip off draws its whole rect, whichever sibling drew
// clipped before it, in a container or right under the document.
TEST_F(TraversalPixels, AnUnclippedControlDrawsItsWholeRect) {
    for (bool inContainer : {true, false}) {
        SCOPED_TRACE(inContainer ? "in a container" : "under the document");
        xuiTexture target;
        target.create(800, 600);
        DriverSurface* pixels = target.getSurface();
        xuiDocument doc;
        xuiContainer* box = nullptr;
        if (inContainer) {
            box = doc.addChild(std::make_unique<xuiContainer>());
            box->setAutoGeometry(false, false, false, false);
            box->setRect(0, 0, 800, 600, true);
        }
        // The rect is set before the painter joins its parent, and clearDirty runs after both are
        // added, so adding them leaves no dirty area in the pass.
        auto add = [&](uint32_t rgb, const Rect& r) {
            auto painter = std::make_unique<Painter>(rgb);
            painter->setRect(r.x, r.y, r.w, r.h, true);
            return box ? box->addChild(std::move(painter)) : doc.addChild(std::move(painter));
        };
        add(0xFF0000, Rect{10, 10, 50, 50});
        add(0x00FF00, Rect{200, 200, 100, 100})->setClip(false);
        doc.clearDirty();
        // The clipped painter draws first under this small area. If its clip stayed in force, or
        // if the second area cut the other painter, pixel 299,299 would remain 0.
        doc.invalidateRect(Rect{10, 10, 50, 50});
        doc.invalidateRect(Rect{200, 200, 10, 10});  // a corner of the unclipped one
        RenderContext ctx(&target);
        xuiRenderingTraversal(ctx).traverse(&doc);
        EXPECT_EQ(rgbAt(pixels, 30, 30), 0xFF0000u);
        EXPECT_EQ(rgbAt(pixels, 200, 200), 0x00FF00u);
        EXPECT_EQ(rgbAt(pixels, 299, 299), 0x00FF00u);
        EXPECT_EQ(rgbAt(pixels, 300, 300), 0u);
    }
}

TEST_F(TraversalPixels, FillsOfEmptyRectanglesPaintNothing) {
    xuiTexture target;
    target.create(800, 600);
    RenderContext ctx(&target);
    // No traversal runs here, so the test applies the context's clip itself before drawing.
    ctx.applyClip();
    ctx.setFillColor(255, 255, 255, 255);
    ctx.fillRect(Rect{300, 300, 0, 10});
    ctx.fillRect(Rect{300, 300, 10, 0});
    ctx.clearRect(Rect{300, 300, 0, 10}, 0xFFFFFFFF);
    // The 4 by 4 block around 300,300 would show a spill of one pixel on either side of the empty
    // rectangles.
    for (int x = 298; x <= 301; ++x) {
        for (int y = 298; y <= 301; ++y) EXPECT_EQ(rgbAt(target.getSurface(), x, y), 0u) << x << "," << y;
    }
    // A 1 by 1 fill with the same colour must show up, which proves that the fills above were
    // empty and not just lost.
    ctx.fillRect(Rect{300, 300, 1, 1});
    EXPECT_EQ(rgbAt(target.getSurface(), 300, 300), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(target.getSurface(), 301, 300), 0u);
}

TEST_F(TraversalPixels, ATextureWithoutSurfaceNeverDrawsOnTheScreen) {
    DriverSurface* screenSurface = screen_->surface;
    ASSERT_NE(screenSurface, nullptr);
    xuiTexture screenTexture;
    screenTexture.shareSurface(screenSurface);
    RenderContext onScreen(&screenTexture);
    // A known colour on the screen serves as the marker: a draw that strays there later would turn
    // it white.
    onScreen.clearRect(Rect{0, 0, 800, 600}, 0xFF336699);
    ASSERT_EQ(rgbAt(screenSurface, 10, 10), 0x336699u);

    xuiTexture empty;
    // This texture was never given a surface, by create or by shareSurface.
    RenderContext nowhere(&empty);
    nowhere.setClipRect(Rect{0, 0, 5, 5});
    nowhere.applyClip();
    nowhere.clearRect(Rect{0, 0, 800, 600}, 0xFFFFFFFF);
    nowhere.setFillColor(255, 255, 255, 255);
    nowhere.fillRect(Rect{0, 0, 800, 600});
    EXPECT_EQ(rgbAt(screenSurface, 10, 10), 0x336699u);
    // getClip fills four floats, with the width at index 2. The 5 set above is a width the screen
    // would not have by itself.
    float clip[4];
    driverCall(&DisplayDriver::getClip, clip);
    EXPECT_NE(clip[2], 5.0f);  // the screen's clip wasn't touched either
}

}  // namespace
}  // namespace lum
