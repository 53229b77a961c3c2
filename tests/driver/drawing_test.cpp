// drawPrimitive under each draw flag, on real surfaces, pixels read back.
#include "driver_fixture.h"

using namespace lum;
using namespace driver_test;

namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};

// Each test begins with a black 8 x 8 target without alpha, already set as the drawing target. A
// test that draws into a surface of its own must set another target before that surface is freed.
class Drawing : public SdlDriverTest {
protected:
    void SetUp() override {
        SdlDriverTest::SetUp();
        target = makeSurface(8, 8, false);
        fill(target.get(), kBlack);
        driverSetTarget(target.get());
    }
    // The driver lets go of the target and the texture before the surface is freed, and the base
    // class comes last because these calls still go through the driver.
    void TearDown() override {
        driverSetTarget(nullptr);
        driverCall(&DisplayDriver::setTexture, nullptr);
        target.reset();
        SdlDriverTest::TearDown();
    }
    void useTexture(DriverSurface* s) { driverCall(&DisplayDriver::setTexture, s); }

    SurfacePtr target;
};

// A 4 x 4 texture whose every pixel has its own colour.
SurfacePtr patternTexture() {
    // Red grows with x and green with y, so (1, 1) is {60, 60, 200} and (2, 2) is {120, 120, 200};
    // a copy read from the wrong offset gives a wrong colour.
    SurfacePtr t = makeSurface(4, 4, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) setPixel(t.get(), x, y, {x * 60, y * 60, 200, 255});
    return t;
}

TEST_F(Drawing, TexturedCopyOneToOneCopiesTheSourceRectangle) {
    SurfacePtr texture = patternTexture();
    useTexture(texture.get());
    flags(kDrawTextured | kDrawNoScaling);
    // The 2 x 2 block at (1, 1) lands on columns 5 to 6 and rows 3 to 4, so target (6, 4) must
    // show texture (2, 2).
    draw(copy(1, 1, 2, 2, 5, 3));
    EXPECT_TRUE(pixelIs(target.get(), 5, 3, pixel(texture.get(), 1, 1), 0));
    EXPECT_TRUE(pixelIs(target.get(), 6, 4, pixel(texture.get(), 2, 2), 0));
    // One pixel just past each side of the block: left, right, above and below.
    for (auto [x, y] : {std::pair{4, 3}, {7, 3}, {5, 2}, {5, 5}}) EXPECT_TRUE(pixelIs(target.get(), x, y, kBlack, 0));
}

TEST_F(Drawing, ScaledCopyFillsTheRectangleBetweenTheCorners) {
    SurfacePtr texture = makeSurface(2, 2, true);
    fill(texture.get(), kRed);
    useTexture(texture.get());
    flags(kDrawTextured);
    DriverPrimitive p = copy(0, 0, 2, 2, 1, 1);
    // Moving the second corner away from its one to one place is what asks for scaling;
    // kDrawNoScaling is left out of the flags for the same reason.
    p.v[1].x = 7;  // destination 6 x 3
    p.v[1].y = 4;
    draw(p);
    EXPECT_TRUE(pixelIs(target.get(), 1, 1, kRed));
    EXPECT_TRUE(pixelIs(target.get(), 6, 3, kRed));
    // The far corner (7, 4) is exclusive: columns 1 to 6 and rows 1 to 3 are painted, column 7 and
    // row 4 are not.
    EXPECT_TRUE(pixelIs(target.get(), 7, 3, kBlack, 0));
    EXPECT_TRUE(pixelIs(target.get(), 6, 4, kBlack, 0));
    EXPECT_TRUE(pixelIs(target.get(), 0, 0, kBlack, 0));
}

TEST_F(Drawing, ScaledCopyOfAPartOfTheTextureShowsThatPart) {
    SurfacePtr texture = makeSurface(4, 2, true);
    fill(texture.get(), kRed);
    // Only the right half turns blue, so a scaled copy that ignored the source offset would show
    // red.
    SDL_Rect right = {2, 0, 2, 2};
    SDL_FillRect(texture->sdlSurface, &right, SDL_MapRGBA(texture->sdlSurface->format, 0, 0, 255, 255));
    useTexture(texture.get());
    flags(kDrawTextured);
    DriverPrimitive p = copy(2, 0, 2, 2, 0, 0);  // the blue half, doubled
    p.v[1].x = 4;
    p.v[1].y = 4;
    draw(p);
    // Smoothing mixes in the red neighbour at the left edge only.
    for (auto [x, y] : {std::pair{2, 0}, {3, 3}, {2, 2}}) EXPECT_TRUE(pixelIs(target.get(), x, y, {0, 0, 255, 255}, 8));
    EXPECT_TRUE(pixelIs(target.get(), 4, 0, kBlack, 0));
}

TEST_F(Drawing, TexturedRectangleDrawsNothingWhenTheTextureIsTheTargetOrCopyFillIsSet) {
    flags(kDrawTextured | kDrawNoScaling);
    fill(target.get(), kRed);
    // This black pixel is the source of the copy from the target onto itself; had the copy gone
    // through, (3, 3) would turn black.
    setPixel(target.get(), 0, 0, kBlack);
    useTexture(target.get());
    draw(copy(0, 0, 1, 1, 3, 3));
    EXPECT_TRUE(pixelIs(target.get(), 3, 3, kRed, 0));

    SurfacePtr texture = makeSurface(2, 2, false);
    fill(texture.get(), kBlack);
    useTexture(texture.get());
    flags(kDrawTextured | kDrawNoScaling | kDrawCopyFill);
    DriverPrimitive p = copy(0, 0, 2, 2, 0, 0);
    // White fill colour, black texture and red target: whether the driver filled or copied, the
    // red at (1, 1) would be gone.
    p.v[0].colour = 0x00FFFFFF;
    draw(p);
    EXPECT_TRUE(pixelIs(target.get(), 1, 1, kRed, 0));
}

TEST_F(Drawing, CopyFillWritesTheRawColourUpToTheExclusiveCorner) {
    flags(kDrawCopyFill);
    // Covers columns 1 to 3 and rows 2 to 4. The colour is compared as a raw pixel word because
    // this fill stores it without converting it to the surface's format.
    draw(rectangle(1, 2, 4, 5, 0x00123456));
    EXPECT_EQ(rawPixel(target.get(), 1, 2), 0x00123456u);
    EXPECT_EQ(rawPixel(target.get(), 3, 4), 0x00123456u);
    EXPECT_TRUE(pixelIs(target.get(), 4, 4, kBlack, 0));
    EXPECT_TRUE(pixelIs(target.get(), 3, 5, kBlack, 0));

    // Alpha included, without blending, on an RGBA target.
    SurfacePtr rgba = makeSurface(4, 4, true);
    fill(rgba.get(), {0, 0, 0, 0});
    driverSetTarget(rgba.get());
    draw(rectangle(0, 0, 2, 2, 0x80FF0000));
    EXPECT_EQ(rawPixel(rgba.get(), 1, 1), 0x80FF0000u);
    // The local surface is freed when the test body ends, before TearDown runs, so the driver must
    // be pointed away from it here.
    driverSetTarget(target.get());
}

TEST_F(Drawing, BlendedFillBlendsByTheColoursAlphaWithBothCornersInclusive) {
    flags(kDrawBlendFill);
    // Here the colour is read as red, green, blue, alpha from the top byte down, unlike the raw
    // word of a copy fill. Red 255 at alpha 128 over black gives 255 * 128 / 255 = 128.
    draw(rectangle(1, 1, 3, 3, 0xFF000080));  // red at alpha 128
    EXPECT_TRUE(pixelIs(target.get(), 1, 1, {128, 0, 0, 255}, 3));
    EXPECT_TRUE(pixelIs(target.get(), 3, 3, {128, 0, 0, 255}, 3));
    EXPECT_TRUE(pixelIs(target.get(), 4, 3, kBlack, 0));
    EXPECT_TRUE(pixelIs(target.get(), 0, 1, kBlack, 0));
}

TEST_F(Drawing, NothingIsDrawnWithoutAFlagThatAsksForIt) {
    flags(0);
    draw(rectangle(0, 0, 8, 8, 0xFFFFFFFF));
    for (int kind : {kPrimitiveTriangle, kPrimitivePolygon, 9}) {
        DriverPrimitive p = rectangle(0, 0, 7, 7, 0xFFFFFFFF);
        p.kind = kind;
        // A third corner off the line between the first two, so that the triangle has an area and
        // could show.
        p.v[2].x = 0;
        p.v[2].y = 7;
        draw(p);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_TRUE(pixelIs(target.get(), x, y, kBlack, 0));
}

TEST_F(Drawing, OutlinesOnlyUnderCopyFillWithoutTextured) {
    // The triangle's corners are (0, 0), (7, 0) and (0, 7).
    DriverPrimitive triangle = rectangle(0, 0, 7, 0, 0xFFFFFFFF);
    triangle.kind = kPrimitiveTriangle;
    triangle.v[2].x = 0;
    triangle.v[2].y = 7;
    DriverPrimitive polygon = triangle;
    polygon.kind = kPrimitivePolygon;
    // Copying the corner (7, 0) and lowering it to y = 7 makes the polygon the square (0, 0), (7,
    // 0), (7, 7), (0, 7). It shares its top and left edges with the triangle, so the same pixels
    // can be checked for both shapes.
    polygon.v[2] = triangle.v[1];
    polygon.v[2].y = 7;
    polygon.v[3] = triangle.v[2];
    for (const DriverPrimitive& p : {triangle, polygon}) {
        SCOPED_TRACE(p.kind);
        fill(target.get(), kBlack);
        // Adding kDrawTextured suppresses the outline that kDrawCopyFill alone draws below.
        flags(kDrawCopyFill | kDrawTextured);
        draw(p);
        EXPECT_TRUE(pixelIs(target.get(), 3, 0, kBlack, 0));
        flags(kDrawCopyFill);
        draw(p);
        EXPECT_TRUE(pixelIs(target.get(), 3, 0, {255, 255, 255, 255}, 0));
        EXPECT_TRUE(pixelIs(target.get(), 0, 3, {255, 255, 255, 255}, 0));
        EXPECT_TRUE(pixelIs(target.get(), 2, 2, kBlack, 0));  // an outline, not filled
    }
}

TEST_F(Drawing, PointsAndLinesRoundToTheNearestPixelNegativeValuesToo) {
    // 0.5 rounds up to 1 and 0.49 down to 0, so the point lands on (1, 0).
    DriverPrimitive point = rectangle(0.5f, 0.49f, 0, 0, 0xFF0000FF);
    point.kind = kPrimitivePoint;
    draw(point);
    EXPECT_TRUE(pixelIs(target.get(), 1, 0, kRed, 0));
    // Cutting off the fraction instead of rounding would give 0 and paint (0, 3), the pixel
    // checked below.
    point.v[0].x = -0.6f;  // rounds to -1: off the surface
    point.v[0].y = 3;
    draw(point);
    EXPECT_TRUE(pixelIs(target.get(), 0, 3, kBlack, 0));

    DriverPrimitive line = rectangle(0, 6, 7, 6, 0x00FF00FF);
    line.kind = kPrimitiveLine;
    draw(line);
    // Both ends of the line are painted, x = 0 and x = 7 included.
    for (int x = 0; x < 8; ++x) EXPECT_TRUE(pixelIs(target.get(), x, 6, {0, 255, 0, 255}, 0));
}

// Blended textured copies: the texture's per-surface alpha shows over every
// combination of source and target, where SDL 1.2 alone would drop it.
struct BlendCase {
    const char* name;
    bool sourceAlpha;
    // Multiplies with surfaceAlpha: 128 * 128 / 255 is about 64, the red that the half-transparent
    // case wants over black.
    int pixelAlpha;
    // With an alpha channel in the target, coverage goes into alpha rather than darkening the
    // colour: red at 128 over full transparency stays 255 red with alpha 128. Over opaque blue it
    // mixes to 128 red and 127 blue, and alpha stays 255.
    bool targetAlpha;
    Rgba background;
    // Without the flag surfaceAlpha has no effect, and the opaque red arrives at full strength.
    bool blendFlag;
    uint8_t surfaceAlpha;
    Rgba want;
};

TEST_F(Drawing, BlendedTextureUsesThePerSurfaceAlpha) {
    const BlendCase cases[] = {
        {"RGBA source over RGB", true, 255, false, kBlack, true, 128, {128, 0, 0, 255}},
        {"RGB source over RGB", false, 255, false, kBlack, true, 128, {128, 0, 0, 255}},
        {"half-transparent RGBA source", true, 128, false, kBlack, true, 128, {64, 0, 0, 255}},
        {"RGBA over a transparent RGBA target", true, 255, true, {0, 0, 0, 0}, true, 128, {255, 0, 0, 128}},
        {"RGB over a transparent RGBA target", false, 255, true, {0, 0, 0, 0}, true, 255, {255, 0, 0, 255}},
        {"RGBA over an opaque RGBA target", true, 255, true, {0, 0, 255, 255}, true, 128, {128, 0, 127, 255}},
        {"no blend flag: opaque source stays opaque", true, 255, false, kBlack, false, 128, {255, 0, 0, 255}},
        {"fully faded", true, 255, false, kBlack, true, 0, kBlack},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr texture = makeSurface(2, 2, c.sourceAlpha);
        fill(texture.get(), {255, 0, 0, c.pixelAlpha});
        // Turns on SDL's per-pixel blending. The fade has to go into texture->alpha below, since
        // SDL 1.2 ignores its own per-surface alpha on a surface with an alpha channel.
        if (c.sourceAlpha) SDL_SetAlpha(texture->sdlSurface, SDL_SRCALPHA, 255);
        texture->alpha = c.surfaceAlpha;
        SurfacePtr into = makeSurface(4, 4, c.targetAlpha);
        fill(into.get(), c.background);
        driverSetTarget(into.get());
        useTexture(texture.get());
        flags(kDrawTextured | kDrawNoScaling | (c.blendFlag ? kDrawBlendAlpha : 0));
        draw(copy(0, 0, 2, 2, 1, 1));
        EXPECT_TRUE(pixelIs(into.get(), 1, 1, c.want, 3));
        // The copy covers columns and rows 1 to 2, so (3, 3) lies just outside it and keeps the
        // background.
        EXPECT_TRUE(pixelIs(into.get(), 3, 3, c.background, 0));
        // Texture and target surface are both freed at the end of each pass, so the driver drops
        // them first.
        useTexture(nullptr);
        driverSetTarget(target.get());
    }
}

// Where the driver blends itself, a colour-keyed source still leaves its
// keyed pixels out, on each of its paths (RGBA target, faded RGBA source,
// a source of another depth); a row wide enough for the vector loop.
TEST_F(Drawing, BlendedTextureLeavesItsColourKeyedPixelsOut) {
    struct KeyCase {
        const char* name;
        int bpp;
        bool sourceAlpha, targetAlpha;
        uint8_t surfaceAlpha;
        Rgba want;
    };
    const KeyCase cases[] = {
        {"RGB over a transparent RGBA target", 32, false, true, 255, kRed},
        {"faded RGBA over RGB", 32, true, false, 128, {128, 0, 0, 255}},
        {"16-bit RGB over a transparent RGBA target", 16, false, true, 255, kRed},
    };
    // An odd width does not divide into groups of 2, 4 or 8 pixels, so the end of the row is
    // tested as well as its middle.
    constexpr int kWidth = 37;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The 16-bit surface has 5 bits of red, 6 of green and 5 of blue, and no alpha mask.
        SurfacePtr texture(c.bpp == 32 ? makeSurface(kWidth, 2, c.sourceAlpha)
                                       : SurfacePtr(driverCreateSurface(kWidth, 2, 16, 0xF800, 0x07E0, 0x001F, 0)));
        ASSERT_TRUE(texture);
        // Every third pixel is keyed, from x = 0 to x = 36, so the keyed ones fall on changing
        // places within a group of pixels. Only row 0 is set, as only that row is copied.
        for (int x = 0; x < kWidth; ++x) setPixel(texture.get(), x, 0, x % 3 ? kRed : Rgba{255, 0, 255, 255});
        // The key is mapped through the texture's own format, so it equals the stored pixels at 16
        // bits too.
        SDL_SetColorKey(texture->sdlSurface, SDL_SRCCOLORKEY, SDL_MapRGB(texture->sdlSurface->format, 255, 0, 255));
        if (c.sourceAlpha) SDL_SetAlpha(texture->sdlSurface, SDL_SRCALPHA, 255);
        texture->alpha = c.surfaceAlpha;
        const Rgba background = c.targetAlpha ? Rgba{0, 0, 0, 0} : kBlack;
        SurfacePtr into = makeSurface(kWidth + 2, 3, c.targetAlpha);
        fill(into.get(), background);
        driverSetTarget(into.get());
        useTexture(texture.get());
        flags(kDrawTextured | kDrawNoScaling | kDrawBlendAlpha);
        draw(copy(0, 0, kWidth, 1, 1, 1));
        // The copy starts at column 1, hence x + 1; keyed pixels must still show the background.
        for (int x = 0; x < kWidth; ++x) EXPECT_TRUE(pixelIs(into.get(), x + 1, 1, x % 3 ? c.want : background, 3));
        useTexture(nullptr);
        driverSetTarget(target.get());
    }
}

TEST_F(Drawing, ClipStartingOffTheSurfaceIsCutNotWidened) {
    struct ClipCase {
        float x, y, w, h;
        float want[4];
    };
    // The far edge stays where it was asked for while the near edge moves to 0: from x = -2, 6
    // wide, the clip ends at 4 and is 4 wide, not 6. At the other end, 6 + 10 is cut at 8, leaving
    // 2.
    const ClipCase cases[] = {
        {-2, -3, 6, 6, {0, 0, 4, 3}},
        {-10, 0, 5, 5, {0, 0, 0, 5}},  // entirely left of the surface: empty
        {6, 6, 10, 10, {6, 6, 2, 2}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.w << "," << c.h);
        fill(target.get(), kBlack);
        driverCall(&DisplayDriver::setClip, c.x, c.y, c.w, c.h);
        float clip[4];
        driverCall(&DisplayDriver::getClip, clip);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(clip[i], c.want[i]);
        EXPECT_EQ(target->clipW, c.want[2]);
        flags(kDrawCopyFill);
        // The rectangle spans the whole surface, so the clip alone decides how many pixels are
        // filled: 4 * 3 = 12, then 0, then 2 * 2 = 4.
        draw(rectangle(0, 0, 8, 8, 0x00FFFFFF));
        int filled = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) filled += rawPixel(target.get(), x, y) == 0x00FFFFFFu;
        EXPECT_EQ(filled, static_cast<int>(c.want[2] * c.want[3]));
    }
    driverCall(&DisplayDriver::setClip, 0.f, 0.f, 8.f, 8.f);
}

TEST_F(Drawing, ClearTargetFillsTheClipWithTheFillColour) {
    // The clip holds columns and rows 2 to 3, which makes (3, 3) its last pixel and (4, 4) the
    // first one outside.
    driverCall(&DisplayDriver::setClip, 2.f, 2.f, 2.f, 2.f);
    driverCall(&DisplayDriver::setFillColor, 0x00ABCDEFu);
    driverCall(&DisplayDriver::clearTarget);
    EXPECT_EQ(rawPixel(target.get(), 3, 3), 0x00ABCDEFu);
    EXPECT_TRUE(pixelIs(target.get(), 4, 4, kBlack, 0));
}

TEST_F(Drawing, NullTargetDrawsOnTheScreen) {
    driverSetTarget(nullptr);
    // setTarget returns the target it replaces, and null stands for the screen. The next line
    // relies on this call having set the target, then switches back to the screen.
    EXPECT_EQ(driverCall(&DisplayDriver::setTarget, target.get()), nullptr);
    EXPECT_EQ(driverSetTarget(nullptr), target.get());
    flags(kDrawCopyFill);
    draw(rectangle(0, 0, 2, 2, 0x00FF00FF));
    const auto* row = static_cast<const uint32_t*>(screen->sdlSurface->pixels);
    // Pixel (1, 0) of the screen; the mask leaves the top byte out of the comparison.
    EXPECT_EQ(row[1] & 0x00FFFFFF, 0x00FF00FFu);
}

}  // namespace
