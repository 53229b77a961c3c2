// Images drawn and hit: RGBA pictures over an RGB target, frames of a grid,
// alpha, the rotated and zoomed copies and the pixel-exact hit test.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include "base/Exception.h"
#include "font_image_canvas.h"
#include "tree/xuiContainer.h"
#include "controls/xuiImage.h"

namespace lum {
namespace {

using canvas::Canvas;
using canvas::makePicture;
using canvas::paint;

// The tests render images into an off-screen Canvas and read the pixels back, and ask hitTest()
// about the same places, since an image should be hit only where it has pixels. Colours are
// compared within 1 per channel to allow for rounding in the blend. The fixtures share a texture
// and an image between the steps of a test, and the image only points to the texture, so the
// texture has to outlive it. A rotated or scaled image draws and hits from a transformed copy of
// its own, which the later tests follow through creation, failure and copying.
void expectRgb(const Canvas& canvas, int x, int y, int r, int g, int b) {
    SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
    EXPECT_NEAR(canvas.red(x, y), r, 1);
    EXPECT_NEAR(canvas.green(x, y), g, 1);
    EXPECT_NEAR(canvas.blue(x, y), b, 1);
}

// Four pixels: opaque red, half green, transparent white, a quarter white.
std::unique_ptr<xuiTexture> fourPixels() {
    // Pixels are 0xAARRGGBB with the colour not multiplied by the alpha: the half green keeps its
    // full 0xFF, and the transparent white must leave no trace of its colour.
    auto texture = makePicture(4, 1);
    *canvas::pixelAt(*texture, 0, 0) = 0xFFFF0000;
    *canvas::pixelAt(*texture, 1, 0) = 0x8000FF00;
    *canvas::pixelAt(*texture, 2, 0) = 0x00FFFFFF;
    *canvas::pixelAt(*texture, 3, 0) = 0x40FFFFFF;
    return texture;
}

TEST(ImageDraw, RgbaPictureOverAnRgbBackgroundAtEachAlpha) {
    auto texture = fourPixels();
    xuiImage image;
    image.setRect(10, 10, 4, 1, false);
    image.setTexture(texture.get());
    struct Case {
        float alpha;
        int pixels[4][3];
    };
    // Pixel alpha and image alpha multiply. For the half green over blue at 1.0, green is 128 and
    // blue 127; at 0.5 the surface alpha is 127, so the cover is 128 * 127 / 255, about 64, and
    // blue keeps 191. White over blue leaves blue at 255 whatever the cover.
    const Case cases[] = {
        {1.0f, {{255, 0, 0}, {0, 128, 127}, {0, 0, 255}, {64, 64, 255}}},
        {0.5f, {{127, 0, 128}, {0, 64, 191}, {0, 0, 255}, {32, 32, 255}}},
        {0.0f, {{0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        Canvas canvas(30, 20, 0x0000FF);
        image.setAlpha(c.alpha);
        image.render(canvas.ctx());
        for (int i = 0; i < 4; ++i) expectRgb(canvas, 10 + i, 10, c.pixels[i][0], c.pixels[i][1], c.pixels[i][2]);
        // The picture covers x 10..13, so 14 is the first column that must stay background.
        expectRgb(canvas, 14, 10, 0, 0, 255);
    }
}

TEST(ImageDraw, AlphaIsClampedAndWrittenIntoTheSurfaces) {
    auto texture = fourPixels();
    xuiImage image;
    image.setTexture(texture.get());
    struct Case {
        float set, stored;
        int surface;
    };
    // The value is clamped first and then cut, not rounded, to 0..255: 0.5 * 255 = 127.5 gives
    // 127, and 0.999 * 255 = 254.7 gives 254.
    const Case cases[] = {{2.0f, 1.0f, 255}, {-1.0f, 0.0f, 0}, {0.5f, 0.5f, 127}, {0.999f, 0.999f, 254}};
    for (const Case& c : cases) {
        image.setAlpha(c.set);
        EXPECT_EQ(image.getAlpha(), c.stored);
        EXPECT_EQ(texture->getSurface()->alpha, c.surface);
    }
    // The transformed copy is drawn at the image's alpha too, also when it
    // is made after the alpha was set.
    image.setAngle(90.0f);
    ASSERT_NE(image.getTransformedCopy(), nullptr);
    EXPECT_EQ(image.getTransformedCopy()->getSurface()->alpha, 254);
    // A copy that already exists has to follow later changes too: 0.25 * 255 = 63.75 is stored as
    // 63.
    image.setAlpha(0.25f);
    EXPECT_EQ(image.getTransformedCopy()->getSurface()->alpha, 63);
}

// A 100 x 40 grid of 30 x 20 frames: 3 per row (10 columns left over), two
// rows; each cell painted its own colour.
class GridTest : public testing::Test {
protected:
    GridTest() {
        texture_ = makePicture(100, 40);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                paint(*texture_, Rect{30 * column, 20 * row, 30, 20}, cellColour(3 * row + column));
            }
        }
        image_.setRect(5, 5, 30, 20, false);
        image_.setTexture(texture_.get());
        image_.setFrameSize(30, 20);
    }
    // Opaque greys from 0x202020 for frame 0 to 0xC0C0C0 for frame 5. No channel overflows into
    // the next, and none is black, so each cell shows as ink and can be told from the others.
    static uint32_t cellColour(int frame) { return 0xFF000000 | static_cast<uint32_t>(0x202020 * (frame + 1)); }

    std::unique_ptr<xuiTexture> texture_;
    xuiImage image_;
};

TEST_F(GridTest, EachFrameIsDrawnFromItsCell) {
    EXPECT_EQ(image_.getFrameCount(), 6);
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        Canvas canvas(60, 40);
        image_.setCurrentFrame(frame);
        image_.render(canvas.ctx());
        EXPECT_EQ(canvas.inkBox(), (Rect{5, 5, 30, 20}));
        EXPECT_EQ(canvas.rgb(5, 5), cellColour(frame) & 0xFFFFFF);
        // The last pixel of the cell, 5 + 30 - 1 and 5 + 20 - 1; with the first one above, a shift
        // of the source by one pixel would show.
        EXPECT_EQ(canvas.rgb(34, 24), cellColour(frame) & 0xFFFFFF);
    }
}

TEST_F(GridTest, ASemiTransparentFrame) {
    image_.setCurrentFrame(4);
    image_.setAlpha(0.5f);
    Canvas canvas(60, 40, 0xFFFFFF);
    image_.render(canvas.ctx());
    // Frame 4 is 0xA0A0A0: half of it over white.
    const int half = (0xA0 * 127 + 0xFF * 128) / 255;
    for (auto [x, y] : {std::pair{5, 5}, std::pair{34, 24}}) expectRgb(canvas, x, y, half, half, half);
    expectRgb(canvas, 35, 5, 255, 255, 255);
}

TEST_F(GridTest, SourceOffsetShiftsTheCellAndTheDrawing) {
    image_.setSourceOffset(5, 0);
    EXPECT_EQ(image_.getFrameCount(), 6);  // (100 - 5) / 30 columns
    image_.setCurrentFrame(1);
    Canvas canvas(60, 40);
    image_.render(canvas.ctx());
    // Source (35, 0, 25, 20) drawn at (5 + 5, 5).
    EXPECT_EQ(canvas.inkBox(), (Rect{10, 5, 25, 20}));
    // The offset is also cut from the width. The source ends at x 59, the edge of cell 1, so
    // nothing of frame 2 comes in from the right.
    EXPECT_EQ(canvas.rgb(10, 5), cellColour(1) & 0xFFFFFF);
}

TEST_F(GridTest, FrameCounts) {
    struct Case {
        int frameW, frameH, offsetX, offsetY, count;
    };
    // The count is whole columns times whole rows of what lies past the offset: from x 20, (100 -
    // 20) / 30 = 2 columns by 2 rows is 4, and from y 30, (40 - 30) / 20 = 0 rows is 0. With 200,
    // 100 both quotients are -3, and their product would be 9, so negative values need their own
    // check.
    const Case cases[] = {
        {30, 20, 0, 0, 6},     {30, 20, 20, 0, 4}, {30, 20, 0, 30, 0},
        {50, 40, 0, 0, 2},     {0, 0, 0, 0, 1},  // no frame size: the whole texture
        {30, 20, 200, 100, 0},                   // an offset outside the picture leaves no frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << " x " << c.frameH << " from " << c.offsetX << ", " << c.offsetY);
        image_.setSourceOffset(c.offsetX, c.offsetY);
        image_.setFrameSize(c.frameW, c.frameH);
        EXPECT_EQ(image_.getFrameCount(), c.count);
    }
    image_.setSourceOffset(0, 0);
    image_.setFrameSize(0, 0);
    EXPECT_EQ(image_.getFrameCount(), 1);
    EXPECT_EQ(image_.getFrameWidth(), 100);  // taken over from the texture
    EXPECT_EQ(image_.getFrameHeight(), 40);
    image_.setTexture(nullptr);
    EXPECT_EQ(image_.getFrameCount(), 0);
}

TEST(ImageDraw, APictureThatDidNotLoadDrawsNothing) {
    // A texture object without a surface is a different case from no texture at all, which the
    // second image below covers.
    xuiTexture empty;
    xuiImage image;
    image.setRect(0, 0, 20, 20, false);
    image.setTexture(&empty);
    Canvas canvas(30, 30);
    EXPECT_NO_THROW(image.render(canvas.ctx()));
    image.setFrameSize(10, 10);  // an explicit frame over no picture at all
    EXPECT_NO_THROW(image.render(canvas.ctx()));
    EXPECT_EQ(canvas.inkBox(), Rect{});
    EXPECT_FALSE(image.hitTest(5, 5, false));
    EXPECT_EQ(image.getImageWidth(), 0);

    xuiImage none;
    EXPECT_NO_THROW(none.render(canvas.ctx()));
    EXPECT_FALSE(none.hitTest(0, 0, false));
}

TEST(ImageDraw, AFrameWiderThanARealTextureIsAContentFault) {
    auto texture = fourPixels();
    xuiImage image;
    image.setTexture(texture.get());
    // One pixel wider than the four of the picture. The check applies only where there is a
    // surface; an oversized frame over an empty texture draws nothing and does not throw.
    image.setFrameSize(5, 1);
    Canvas canvas(30, 30);
    try {
        image.render(canvas.ctx());
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // what() carries only the general text; the detail is in message(), file() and line(). The
        // line is compared with a fixed 518, so that number has to stay even if the throwing code
        // moves.
        EXPECT_STREQ(e.what(), "Exception");
        EXPECT_EQ(e.message(), "bad texture width");
        EXPECT_STREQ(e.file(), "xuiImage");
        EXPECT_EQ(e.line(), 518);
    }
}

// A 40 x 10 opaque bar in a 40 x 40 rectangle.
class TransformTest : public testing::Test {
protected:
    TransformTest() {
        bar_ = makePicture(40, 10);
        paint(*bar_, Rect{0, 0, 40, 10}, 0xFFFFFFFF);
        image_.setRect(0, 0, 40, 40, false);
        image_.setTexture(bar_.get());
    }
    // The driver table is shared by all tests, and one test here clears an entry in it; selecting
    // the table again keeps that from reaching the next test.
    ~TransformTest() override { selectDisplayDriverTable("tzSDL"); }

    std::unique_ptr<xuiTexture> bar_;
    xuiImage image_;
};

TEST_F(TransformTest, RotatedImageHitsWhereItsCopyHasPixels) {
    EXPECT_TRUE(image_.hitTest(30, 5, false));
    // Inside the 40 x 40 rectangle, but the picture ends at y 9: being in the rectangle is not
    // enough for a hit.
    EXPECT_FALSE(image_.hitTest(5, 30, false));  // below the bar

    image_.setAngle(90.0f);
    ASSERT_NE(image_.getTransformedCopy(), nullptr);
    // A quarter turn makes the bar about 10 x 40. The bounds are loose because the rotated surface
    // may be a few pixels larger than the exact result.
    EXPECT_LT(image_.getImageWidth(), 15);
    EXPECT_GE(image_.getImageHeight(), 40);
    EXPECT_TRUE(image_.hitTest(5, 30, false));
    EXPECT_FALSE(image_.hitTest(30, 5, false));
    // The copy may be higher than 40, but the rectangle ends at y 39 and limits the hit test as
    // well.
    EXPECT_FALSE(image_.hitTest(5, 40, false));  // outside the rectangle

    // Drawn whole from the rectangle's top-left corner, not centred.
    Canvas canvas(60, 60);
    image_.setPositionXY(10, 10);
    image_.render(canvas.ctx());
    Rect ink = canvas.inkBox();
    EXPECT_GE(ink.x, 10);
    // Centred in the 40 wide rectangle, the narrow bar would start near x 25 and run past this
    // limit.
    EXPECT_LE(ink.x + ink.w, 10 + image_.getImageWidth());
    EXPECT_GE(ink.h, 38);

    // Back to no transformation: the copy is the texture again.
    image_.setPositionXY(0, 0);
    image_.setScale(1.0f, 1.0f);
    image_.setAngle(0.0f);
    // Going back to angle 0 and scale 1 does not drop the copy; only an image that was never
    // transformed has none.
    ASSERT_NE(image_.getTransformedCopy(), nullptr);
    EXPECT_EQ(image_.getImageWidth(), 40);
    EXPECT_EQ(image_.getImageHeight(), 10);
    EXPECT_TRUE(image_.hitTest(30, 5, false));
    EXPECT_FALSE(image_.hitTest(5, 30, false));
}

TEST_F(TransformTest, HitTestInScreenOrContainerCoordinates) {
    xuiContainer box;
    box.setAutoGeometry(false, false, false, false);
    box.setRect(100, 50, 200, 200, false);
    xuiImage* image = box.addChild(std::make_unique<xuiImage>(image_));
    // With true the point is in screen coordinates, so the container's position comes off first:
    // 105 - 100 and 55 - 50 give 5, 5, on the bar. With false the point is already relative to the
    // container, which is why 5, 5 hits below but misses as a screen point.
    EXPECT_TRUE(image->hitTest(105, 55, true));
    EXPECT_FALSE(image->hitTest(5, 5, true));
    EXPECT_TRUE(image->hitTest(5, 5, false));
}

TEST_F(TransformTest, ScaledCopyIsDrawnAtItsOwnSize) {
    // Widened so that the 80 pixel copy fits; the rectangle would otherwise cut off both the hit
    // at x 60 and the drawing.
    image_.setRect(0, 0, 100, 40, false);
    image_.setScale(2.0f, 1.0f);
    image_.setAngle(0.0f);
    EXPECT_EQ(image_.getImageWidth(), 80);
    EXPECT_TRUE(image_.hitTest(60, 5, false));
    Canvas canvas(120, 40);
    image_.render(canvas.ctx());
    EXPECT_EQ(canvas.inkBox(), (Rect{0, 0, 80, 10}));
}

TEST_F(TransformTest, WithoutTheDriversOperationNothingIsDrawnOrHit) {
    // Stands for a driver that cannot rotate.
    displayDriver().rotateSurface = nullptr;
    image_.setAngle(45.0f);
    ASSERT_NE(image_.getTransformedCopy(), nullptr);
    // The copy object exists but holds no surface, and that must not fall back to the plain
    // texture: 30, 5 lies on the unrotated bar and would then be hit.
    EXPECT_EQ(image_.getTransformedCopy()->getSurface(), nullptr);
    Canvas canvas(60, 60);
    image_.render(canvas.ctx());
    EXPECT_EQ(canvas.inkBox(), Rect{});
    EXPECT_FALSE(image_.hitTest(30, 5, false));
}

TEST_F(TransformTest, ACopyOwnsItsOwnTransformedPicture) {
    image_.setName(L"bar");
    image_.setAngle(90.0f);
    image_.setFrameTime(0.5f);
    image_.setFrameElapsed(0.25f);
    // Settings such as the texture pointer, angle and frame time are carried over, while the name
    // and the elapsed frame time start afresh.
    auto copy = std::make_unique<xuiImage>(image_);
    EXPECT_EQ(copy->getName(), L"");
    EXPECT_EQ(copy->getTexture(), bar_.get());
    EXPECT_EQ(copy->getAngle(), 90.0f);
    EXPECT_EQ(copy->getFrameTime(), 0.5f);
    EXPECT_EQ(copy->getFrameElapsed(), 0.0f);
    ASSERT_NE(copy->getTransformedCopy(), nullptr);
    // Each image needs its own transformed picture. If the two shared one, destroying the copy
    // below would leave the original with a dead pointer.
    EXPECT_NE(copy->getTransformedCopy(), image_.getTransformedCopy());
    EXPECT_EQ(copy->getImageWidth(), image_.getImageWidth());
    EXPECT_TRUE(copy->hitTest(5, 30, false));
    copy.reset();  // the original's copy lives on
    EXPECT_TRUE(image_.hitTest(5, 30, false));

    xuiImage plain;
    xuiImage plainCopy(plain);
    // Copying an image without a transformed copy must not create one.
    EXPECT_EQ(plainCopy.getTransformedCopy(), nullptr);
}

TEST(ImageTransform, AScaleBeyondThePictureLimitsDrawsAndHitsNothing) {
    auto banner = makePicture(192, 48);
    paint(*banner, Rect{0, 0, 192, 48}, 0xFFFFFFFF);
    xuiImage image;
    image.setRect(0, 0, 200, 200, false);
    image.setTexture(banner.get());
    // Angle 0 asks for scaling alone and 30 for rotation with scaling; both have to refuse the
    // size.
    for (float angle : {0.0f, 30.0f}) {
        SCOPED_TRACE(angle);
        image.setScale(80.0f, 300.0f);  // 15360 x 14400 pixels
        image.setAngle(angle);
        ASSERT_NE(image.getTransformedCopy(), nullptr);
        // The size is refused by leaving the copy without a surface, which drawing and hit testing
        // then treat as an empty picture.
        EXPECT_EQ(image.getTransformedCopy()->getSurface(), nullptr);
        Canvas canvas(60, 60);
        image.render(canvas.ctx());
        EXPECT_EQ(canvas.inkBox(), Rect{});
        EXPECT_FALSE(image.hitTest(5, 5, false));
    }
}

// An 8-bit picture all of palette index 0, red: its transformed copies keep
// it opaque, drawn and hit.
TEST(ImageTransform, AnEightBitPictureKeepsPaletteIndexZero) {
    xuiTexture picture(driverCreateSurface(4, 4, 8, 0, 0, 0, 0));
    ASSERT_NE(picture.getSurface(), nullptr);
    SDL_Color red = {255, 0, 0, 0};
    SDL_SetColors(picture.getSurface()->sdlSurface, &red, 0, 1);
    // Every pixel holds the value 0. A transformation that took 0 for empty, as a cleared surface
    // or a colour key might suggest, would lose the whole picture.
    SDL_FillRect(picture.getSurface()->sdlSurface, nullptr, 0);
    xuiImage image;
    image.setRect(0, 0, 20, 20, false);
    image.setTexture(&picture);
    struct Case {
        float angle, scale;
    };
    // Scaled, rotated, then back to neither, on the same image, so each case also replaces the
    // copy made by the one before.
    for (Case c : {Case{0.0f, 2.0f}, Case{90.0f, 1.0f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", scale " << c.scale);
        image.setScale(c.scale, c.scale);
        image.setAngle(c.angle);
        // Taken from the copy's size, not the rectangle's: at scale 2 the picture is 8 wide and
        // the centre is 4.
        int centre = image.getImageWidth() / 2;
        EXPECT_TRUE(image.hitTest(centre, centre, false));
        Canvas canvas(20, 20, 0x0000FF);
        image.render(canvas.ctx());
        expectRgb(canvas, centre, centre, 255, 0, 0);
        // The outermost column has to be red too, as the edge is where a transformation is most
        // likely to leave a pixel empty.
        expectRgb(canvas, 0, image.getImageHeight() / 2, 255, 0, 0);
    }
}

}  // namespace
}  // namespace lum
