// Pictures as the driver loads and transforms them: every kind of PNG and
// JPEG decoded to true colours and alpha, drawn over a coloured screen and
// hit-tested; damaged, CMYK and oversized files refused; rotated and zoomed
// copies transparent only where their source is, and bounded in size.
#include <cmath>
#include <limits>

#include "driver_fixture.h"
#include "driver/PictureFile.h"
#include "picture_files.h"
#include "render/xuiTexture.h"
#include "test_support.h"
#include "Text.h"
#include "vfs/tzvfs.h"

using namespace lum;
using namespace driver_test;
using namespace testing_support;

namespace {

// With alpha 0 the colour channels drop out of the blend, so over() gives back the plain
// background and the zeros here stand for a transparent pixel of whatever colour.
const Rgba kClear{0, 0, 0, 0};
const Rgba kBackground{30, 60, 90, 255};

// Source over the background, as an opaque screen shows it.
Rgba over(Rgba s, Rgba background) {
    // Adding 127 before the division rounds to the nearest value instead of down. Red 255 at alpha
    // 128 over 30 is (32640 + 3810 + 127) / 255 = 143, where the exact result is 142.94.
    auto mix = [&](int c, int b) { return (c * s.a + b * (255 - s.a) + 127) / 255; };
    return {mix(s.r, background.r), mix(s.g, background.g), mix(s.b, background.b), 255};
}

// Grey and palette pictures fall through to one sample for each pixel; a palette sample is an
// index, not a colour.
int channelsOf(int colourType) {
    return colourType == kPngRgb ? 3 : colourType == kPngGreyAlpha ? 2 : colourType == kPngRgba ? 4 : 1;
}

// One row of samples.
std::string png(int depth, int colourType, std::vector<int> samples, std::string transparency = "",
                std::string palette = "") {
    // The width follows from the samples, so six RGB samples make two pixels. Samples that don't
    // fill a whole pixel would be lost in the division, so give complete pixels.
    int width = static_cast<int>(samples.size()) / channelsOf(colourType);
    // PngPicture takes the palette before the transparency, the reverse of this helper's own
    // parameters, which put transparency first because more cases need it alone.
    return pngBytes({width, 1, depth, colourType, std::move(samples), std::move(palette), std::move(transparency)});
}

// PNG stores a colour key as three 16-bit samples whatever the depth of the picture, so an 8-bit
// RGB key still takes six bytes.
std::string rgbKey(int r, int g, int b) { return bigEndian16(r) + bigEndian16(g) + bigEndian16(b); }

std::vector<Rgba> repeated(Rgba c, int n) { return std::vector<Rgba>(n, c); }

class Pictures : public SdlDriverTest {
protected:
    // load() names its file under "std:", so the mount has to be there before a test loads
    // anything. It goes on after the base fixture is up and comes off before that is torn down.
    void SetUp() override {
        SdlDriverTest::SetUp();
        vfsAddMount(vfsCreateDiskMount(L"std"));
    }
    void TearDown() override {
        vfsUnmount(L"std");
        SdlDriverTest::TearDown();
    }

    // Writes the bytes to a file and loads it by its loose path. The file name has no extension,
    // so only the contents tell the format. A second call overwrites the same file, which is fine
    // because the first picture has been decoded by then. Tests pass the returned surface straight
    // to an xuiTexture or compare it with null.
    DriverSurface* load(const std::string& bytes) {
        writeFile(dir_.file("picture"), bytes);
        std::wstring path = L"std:" + platform::fromUtf8(dir_.file("picture"));
        return driverCall(&DisplayDriver::loadImage, path.c_str());
    }

    // At the screen's top-left corner over the background, blended like every
    // picture the render context draws.
    void drawOverTheBackground(DriverSurface* picture) {
        // Filling first wipes what an earlier draw left, so a transparent pixel shows exactly
        // kBackground. The texture is unset at the end because the picture belongs to the caller
        // and may go away before the next draw.
        fill(screen->surface, kBackground);
        flags(kDrawTextured | kDrawNoScaling | kDrawBlendAlpha);
        driverCall(&DisplayDriver::setTexture, picture);
        draw(copy(0, 0, picture->w, picture->h, 0, 0));
        driverCall(&DisplayDriver::setTexture, nullptr);
    }

    // The picture shows colour (straight alpha) at (x, y), and the hit test
    // finds its alpha there.
    ::testing::AssertionResult shows(const xuiTexture& picture, int x, int y, Rgba colour, int tolerance) {
        ::testing::AssertionResult drawn = pixelIs(screen->surface, x, y, over(colour, kBackground), tolerance);
        if (!drawn) return drawn;
        int alpha = picture.getPixelAlpha(x, y);
        // One step of rounding is allowed in alpha, except around zero. An alpha of 1 where 0 is
        // wanted is within the step but still fails, because it turns a pixel that should miss the
        // hit test into one that is hit.
        if (std::abs(alpha - colour.a) > 1 || (alpha == 0) != (colour.a == 0)) {
            return ::testing::AssertionFailure()
                   << "alpha at (" << x << ", " << y << ") is " << alpha << "; want " << colour.a;
        }
        return ::testing::AssertionSuccess();
    }

    TempDir dir_;
};

// --- Pictures that load ---

struct LoadCase {
    const char* name;
    std::string file;
    // Its length is also the width the loaded picture must have.
    std::vector<Rgba> row;  // the first row as it should decode
    // Largest difference allowed in a colour channel on the screen; the alpha check in shows() has
    // its own fixed limit.
    int tolerance;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// 9 x 2 RGBA, interlaced: the first row is drawn from four of the seven passes.
LoadCase interlaced() {
    // In the first row pass 1 brings pixels 0 and 8, pass 2 pixel 4, pass 4 pixels 2 and 6, and
    // pass 6 the odd ones. Nine columns are the fewest that give pass 1 a second pixel.
    PngPicture picture{9, 2, 8, kPngRgba, {}, "", "", true};
    std::vector<Rgba> row;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Each column has its own red and green, so a pixel put in the wrong place shows.
            // Column 8 is (200, 55). Blue is 0 in the first row and 200 in the second, which tells
            // the rows apart, and columns 0, 3 and 6 are opaque among translucent ones.
            Rgba c{x * 25, 255 - x * 25, y * 200, x % 3 == 0 ? 255 : 100};
            picture.samples.insert(picture.samples.end(), {c.r, c.g, c.b, c.a});
            if (y == 0) row.push_back(c);
        }
    }
    return {"InterlacedRgba", pngBytes(picture), row, 1};
}

// Grey samples below 8 bits are spread over the full range: at 2 bits 1 becomes 1 * 255 / 3 = 85,
// and at 4 bits 5 becomes 5 * 255 / 15 = 85. For 16 bits the result is near the high byte, so
// 0x1280 gives 18. The transparency key is given in the file's own depth, before that scaling.
std::vector<LoadCase> loadCases() {
    // The length is spelled out because the colours contain zero bytes, at which a string built
    // from the bare literal would end.
    const std::string redGreenYellow("\xFF\x00\x00\x00\xFF\x00\xFF\xFF\x00", 9);
    const std::string fourColours = redGreenYellow + std::string("\x00\x00\xFF", 3);
    // A palette's transparency may be shorter than the palette. With two alpha bytes, 0x00 and
    // 0x80, index 0 is clear, index 1 has alpha 128 and index 2 stays opaque. JPEG cases get a
    // wider tolerance because their coding is lossy.
    return {
        {"Grey1WithTrns", png(1, kPngGrey, {0, 1, 0}, bigEndian16(1)), {{0, 0, 0, 255}, kClear, {0, 0, 0, 255}}, 0},
        {"Grey2WithTrns",
         png(2, kPngGrey, {1, 2, 3}, bigEndian16(2)),
         {{85, 85, 85, 255}, kClear, {255, 255, 255, 255}},
         0},
        {"Grey4WithTrns",
         png(4, kPngGrey, {5, 15, 0}, bigEndian16(15)),
         {{85, 85, 85, 255}, kClear, {0, 0, 0, 255}},
         0},
        {"Grey8WithTrns",
         png(8, kPngGrey, {100, 200, 201}, bigEndian16(200)),
         {{100, 100, 100, 255}, kClear, {201, 201, 201, 255}},
         0},
        // The key is compared at 16 bits: 0x1280 is not 0x1234, though both start with 0x12.
        {"Grey16WithTrns",
         png(16, kPngGrey, {0x8000, 0x1234, 0x1280}, bigEndian16(0x1234)),
         {{128, 128, 128, 255}, kClear, {18, 18, 18, 255}},
         1},
        {"Palette8WithTrns",
         png(8, kPngPalette, {0, 1, 2}, std::string("\x00\x80", 2), redGreenYellow),
         {kClear, {0, 255, 0, 128}, {255, 255, 0, 255}},
         1},
        {"Palette2WithTrns",
         png(2, kPngPalette, {3, 1, 0}, std::string("\xFF\x00", 2), fourColours),
         {{0, 0, 255, 255}, kClear, {255, 0, 0, 255}},
         0},
        {"RgbWithAColourKey",
         png(8, kPngRgb, {255, 0, 0, 0, 255, 0}, rgbKey(0, 255, 0)),
         {{255, 0, 0, 255}, kClear},
         0},
        {"GreyAlpha",
         png(8, kPngGreyAlpha, {100, 128, 50, 0, 7, 255}),
         {{100, 100, 100, 128}, kClear, {7, 7, 7, 255}},
         1},
        {"Rgba16",
         png(16, kPngRgba, {0xFFFF, 0, 0, 0x8080, 0, 0xFFFF, 0, 0xFFFF}),
         {{255, 0, 0, 128}, {0, 255, 0, 255}},
         1},
        {"OpaqueRgb", png(8, kPngRgb, {10, 20, 30, 40, 50, 60}), {{10, 20, 30, 255}, {40, 50, 60, 255}}, 0},
        {"RgbJpeg", jpegBytes(8, 8, {200, 100, 50}), repeated({200, 100, 50, 255}, 8), 3},
        {"GreyJpeg", jpegBytes(8, 8, {90}), repeated({90, 90, 90, 255}, 8), 2},
        interlaced(),
    };
}

class PictureLoads : public Pictures, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PictureLoads, InTheScreensFormatWithTrueColoursAndAlpha) {
    const LoadCase& c = GetParam();
    xuiTexture picture(load(c.file));
    const DriverSurface* s = picture.getSurface();
    ASSERT_NE(s, nullptr);
    // Stops here on a wrong width, since the loop below visits one pixel for each expected colour
    // and would otherwise look outside the picture.
    ASSERT_EQ(s->w, static_cast<int>(c.row.size()));
    // Opaque pictures in the plain screen format (copied as they are), the
    // others in the screen's format with alpha.
    bool opaque = std::all_of(c.row.begin(), c.row.end(), [](Rgba p) { return p.a == 255; });
    // The expected format follows from the expected row: a single pixel with alpha below 255 means
    // that the surface must carry an alpha mask.
    const DriverSurface* display = screen->surface;
    EXPECT_EQ(s->bitsPerPixel, 32);
    EXPECT_EQ(s->aMask, opaque ? 0u : kA);
    // Red and blue are the two channels that change places between common 32-bit layouts; green
    // stays in the middle.
    EXPECT_EQ(s->rMask, display->rMask);
    EXPECT_EQ(s->bMask, display->bMask);
    // Transparency has to be in the alpha channel alone, not in a colour key beside it. SDL also
    // needs a lock before the pixels of an RLE surface can be read directly.
    EXPECT_FALSE(s->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_RLEACCELOK));

    drawOverTheBackground(picture.getSurface());
    for (size_t x = 0; x < c.row.size(); ++x)
        EXPECT_TRUE(shows(picture, static_cast<int>(x), 0, c.row[x], c.tolerance));
}

// The case names become part of the test names, so googletest needs them to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, PictureLoads, ::testing::ValuesIn(loadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Files that load nothing ---

struct RefusedCase {
    const char* name;
    std::string file;
    // A piece of the text that pictureProblem() must give, not the whole of it.
    const char* problem;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

std::vector<RefusedCase> refusedCases() {
    const std::string good = png(8, kPngRgba, {1, 2, 3, 4, 5, 6, 7, 8});
    // The signature takes 8 bytes and the IHDR chunk 25: 4 for its length, 4 for its type, 13 of
    // data and 4 for the CRC. Offset 33 is thus where the next chunk starts.
    const size_t afterHeader = 8 + 25;
    // The length 0x7FFFFFF0 is still within what PNG allows (0x7FFFFFFF), so only the three bytes
    // that follow show that the chunk can't be complete.
    std::string endless = good.substr(0, afterHeader) + std::string("\x7F\xFF\xFF\xF0IDAT", 8) + "xyz";
    // 0x80000000 is one more than PNG allows. Since 41 is 33 plus the 8 bytes of length and type,
    // the rest of the good file follows unchanged and the length is the only thing wrong.
    std::string longChunk = good.substr(0, afterHeader) + std::string("\x80\x00\x00\x00IDAT", 8) + good.substr(41);
    // The cuts fall at chosen places: 33 + 6 leaves half a chunk type, 33 + 11 leaves three bytes
    // of image data, and dropping 12 bytes removes exactly the empty IEND chunk. The oversized
    // files hold a header and no image data, so the declared size alone must get them refused.
    return {
        // Signature, IHDR and the header of a text chunk, without its CRC: 41
        // bytes that the decoders read on from for ever.
        {"CutAfterAChunkHeader", good.substr(0, afterHeader) + std::string("\0\0\0\x10tEXt", 8), "cut short"},
        {"CutInsideAChunkHeader", good.substr(0, afterHeader + 6), "cut short"},
        {"CutInsideTheImageData", good.substr(0, afterHeader + 11), "cut short"},
        {"CutInsideTheHeader", good.substr(0, 20), "cut short"},
        {"WithoutIend", good.substr(0, good.size() - 12), "no IEND"},
        {"ChunkLongerThanTheFile", endless, "cut short"},
        {"ChunkLengthBeyondTheLimit", longChunk, "damaged"},
        {"HeaderOfTheWrongLength", std::string("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", "12345") + pngChunk("IEND", ""),
         "IHDR"},
        {"DamagedImageData", pngStart(2, 1) + pngChunk("IDAT", "not deflate data") + pngChunk("IEND", ""), "damaged"},
        {"TooWide", pngStart(20000, 1) + pngChunk("IEND", ""), "declares 20000 x 1 pixels"},
        {"TooManyPixels", pngStart(5000, 5000) + pngChunk("IEND", ""), "declares 5000 x 5000 pixels"},
        {"NoPixels", pngStart(0, 4) + pngChunk("IEND", ""), "no pixels"},
        {"CmykJpeg", jpegBytes(8, 8, {0, 255, 255, 0}), "CMYK"},
        {"JpegWithoutAFrame", std::string("\xFF\xD8\xFF\xD9", 4), "damaged"},
        {"NeitherPngNorJpeg", "GIF89a", "neither a PNG nor a JPEG"},
    };
}

class PictureRefused : public Pictures, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PictureRefused, LoadsNothingAndTheCheckSaysWhy) {
    const RefusedCase& c = GetParam();
    // The driver only answers null, so the reason is asked of pictureProblem() separately, with
    // the same bytes.
    EXPECT_EQ(load(c.file), nullptr);
    auto bytes = reinterpret_cast<const unsigned char*>(c.file.data());
    std::string problem = pictureProblem(bytes, c.file.size());
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(Files, PictureRefused, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pictures, PicturesLoadedWithoutAScreenAreArgb) {
    // Closing the display and starting it again without a video mode leaves no screen whose format
    // a picture could take. Even an opaque picture then gets an alpha mask, and its pixel is read
    // from the surface itself because there is nothing to draw on.
    driverCall(&DisplayDriver::quit);
    ASSERT_TRUE(driverCall(&DisplayDriver::init, ""));
    xuiTexture picture(load(png(8, kPngRgb, {10, 20, 30})));
    ASSERT_NE(picture.getSurface(), nullptr);
    EXPECT_EQ(picture.getSurface()->bitsPerPixel, 32);
    EXPECT_EQ(picture.getSurface()->aMask, kA);
    EXPECT_EQ(picture.getPixelAlpha(0, 0), 255);
    EXPECT_TRUE(pixelIs(picture.getSurface(), 0, 0, {10, 20, 30, 255}, 0));
}

TEST_F(Pictures, OpaquePicturesOnASixteenBitScreenAreSixteenBit) {
    // The fixture's 32-bit window has to be closed first, as a second setVideoMode() is refused
    // while one is open.
    driverCall(&DisplayDriver::quit);
    ASSERT_TRUE(driverCall(&DisplayDriver::init, ""));
    screen = driverCall(&DisplayDriver::setVideoMode, 64, 48, 16, int(kVideoWindowed));
    ASSERT_NE(screen, nullptr);
    xuiTexture opaque(load(png(8, kPngRgb, {255, 0, 0})));
    xuiTexture translucent(load(png(8, kPngRgba, {255, 0, 0, 128})));
    ASSERT_NE(opaque.getSurface(), nullptr);
    ASSERT_NE(translucent.getSurface(), nullptr);
    EXPECT_EQ(opaque.getSurface()->bitsPerPixel, 16);
    EXPECT_EQ(opaque.getPixelAlpha(0, 0), 255);
    // A 16-bit screen format has no room for alpha, so a translucent picture stays at 32 bits
    // while the opaque one follows the screen.
    EXPECT_EQ(translucent.getSurface()->bitsPerPixel, 32);
    EXPECT_NEAR(translucent.getPixelAlpha(0, 0), 128, 1);
}

// --- Transformed copies ---

// 4 x 4, palette index 0 red and 1 green; the right half index 1, keyed when asked.
SurfacePtr eightBit(bool keyed, bool halves) {
    SurfacePtr s(driverCreateSurface(4, 4, 8, 0, 0, 0, 0));
    SDL_Color colours[2] = {{255, 0, 0, 0}, {0, 255, 0, 0}};
    SDL_SetColors(s->sdlSurface, colours, 0, 2);
    SDL_FillRect(s->sdlSurface, nullptr, 0);
    SDL_Rect right = {2, 0, 2, 4};
    if (halves) SDL_FillRect(s->sdlSurface, &right, 1);
    if (keyed) SDL_SetColorKey(s->sdlSurface, SDL_SRCCOLORKEY, 1);
    return s;
}

SurfacePtr paletted() { return eightBit(false, false); }
SurfacePtr keyedPaletted() { return eightBit(true, true); }

// Apart from its missing alpha, this black has the same channel values as an empty pixel. A copy
// that took zero for transparent would lose the whole picture.
SurfacePtr blackWithoutAlpha() {
    SurfacePtr s = makeSurface(4, 4, false);
    fill(s.get(), {0, 0, 0, 255});
    return s;
}

// The green half has alpha 255, so the key is all that makes it transparent. A copy that carried
// over the alpha channel and forgot the key would show green.
SurfacePtr keyedArgb() {
    SurfacePtr s = makeSurface(4, 4, true);
    fill(s.get(), {255, 0, 0, 255});
    SDL_Rect right = {2, 0, 2, 4};
    SDL_FillRect(s->sdlSurface, &right, SDL_MapRGBA(s->sdlSurface->format, 0, 255, 0, 255));
    SDL_SetColorKey(s->sdlSurface, SDL_SRCCOLORKEY, SDL_MapRGBA(s->sdlSurface->format, 0, 255, 0, 255));
    return s;
}

SurfacePtr sixteenBit() {
    // Five bits of red, six of green and five of blue, with no alpha mask.
    SurfacePtr s(driverCreateSurface(4, 4, 16, 0xF800, 0x07E0, 0x001F, 0));
    fill(s.get(), {0, 0, 255, 255});
    return s;
}

struct TransformCase {
    const char* name;
    // A function and not a surface, because the table below is built before the tests run, when
    // SDL and the driver haven't been started yet.
    SurfacePtr (*source)();
    float degrees, zoomX, zoomY;
    // Where to look, as fractions of the copy's size, and what should be there.
    struct Probe {
        float x, y;
        Rgba colour;
    };
    std::vector<Probe> probes;
    int tolerance = 2;
};

void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

const Rgba kRed{255, 0, 0, 255};
const Rgba kOpaqueBlack{0, 0, 0, 255};
// A probe at 1 is the last pixel, so a 4 x 4 source zoomed by 2 is probed at (0, 0) and (7, 7). At
// 45 degrees the corner of the copy lies outside the turned square and must be clear while the
// centre is covered. Quarter turns are probed only at the centre, away from the margin that
// rotation may add.
const TransformCase kTransforms[] = {
    {"EightBitZoomed", paletted, 0, 2, 2, {{0, 0, kRed}, {1, 1, kRed}}},
    {"EightBitTurned", paletted, 90, 1, 1, {{0.5f, 0.5f, kRed}}},
    {"EightBitTurnedAndZoomed", paletted, 45, 2, 2, {{0.5f, 0.5f, kRed}, {0, 0, kClear}}},
    {"KeyedEightBitZoomed", keyedPaletted, 0, 2, 2, {{0, 0, kRed}, {1, 1, kClear}}},
    {"BlackWithoutAlphaTurned", blackWithoutAlpha, 90, 1, 1, {{0.5f, 0.5f, kOpaqueBlack}}},
    {"BlackWithoutAlphaTurnedAslant", blackWithoutAlpha, 45, 1, 1, {{0.5f, 0.5f, kOpaqueBlack}, {0, 0, kClear}}},
    {"BlackWithoutAlphaZoomed", blackWithoutAlpha, 0, 3, 1, {{0, 0, kOpaqueBlack}, {1, 1, kOpaqueBlack}}},
    {"KeyedArgbZoomed", keyedArgb, 0, 2, 1, {{0, 0, kRed}, {1, 1, kClear}}},
    // Five bits of blue read back as 248 or 255.
    {"SixteenBitZoomed", sixteenBit, 0, 2, 2, {{0, 0, {0, 0, 255, 255}}, {1, 1, {0, 0, 255, 255}}}, 8},
};

class Transformed : public Pictures, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(Transformed, CopiesAreTransparentOnlyWhereTheSourceIs) {
    const TransformCase& c = GetParam();
    SurfacePtr source = c.source();
    ASSERT_TRUE(source);
    // An angle of 0 goes through the plain zoom and the others through the rotation, so both ways
    // of making a copy are covered by the one table.
    DriverSurface* made = c.degrees == 0 ? driverZoomSurface(source.get(), c.zoomX, c.zoomY)
                                         : driverRotoZoomSurface(source.get(), c.degrees, c.zoomX, c.zoomY);
    xuiTexture copy(made);
    ASSERT_NE(copy.getSurface(), nullptr);
    drawOverTheBackground(copy.getSurface());
    for (const auto& probe : c.probes) {
        // Scaling by the size less one keeps a fraction of 1 inside the copy. For a width of 8,
        // 0.5 gives 3.5, rounded to 4, and 1 gives 7.
        int x = static_cast<int>(std::lround(probe.x * (copy.getWidth() - 1)));
        int y = static_cast<int>(std::lround(probe.y * (copy.getHeight() - 1)));
        EXPECT_TRUE(shows(copy, x, y, probe.colour, c.tolerance));
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, Transformed, ::testing::ValuesIn(kTransforms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pictures, CopiesBeyondThePictureLimitsAreRefused) {
    SurfacePtr s = makeSurface(192, 48, true);
    // Every ordered comparison with NaN is false, so a check that only asks whether a size is
    // above its limit would let it through; infinity has no integer size to convert to.
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinite = std::numeric_limits<float>::infinity();
    EXPECT_EQ(driverZoomSurface(s.get(), 80, 300), nullptr);  // 15360 x 14400
    EXPECT_EQ(driverRotoZoomSurface(s.get(), 30, 80, 300), nullptr);
    EXPECT_EQ(driverZoomSurface(s.get(), 100, 1), nullptr);  // wider than any picture
    EXPECT_EQ(driverZoomSurface(s.get(), nan, 1), nullptr);
    EXPECT_EQ(driverZoomSurface(s.get(), 1, infinite), nullptr);
    EXPECT_EQ(driverRotateSurface(s.get(), nan), nullptr);
    // An ordinary tenfold zoom of the same source still works, so the refusals above come from the
    // sizes and factors and not from the surface.
    SurfacePtr large(driverZoomSurface(s.get(), 10, 10));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->w, 1920);
    EXPECT_EQ(large->h, 480);
}

}  // namespace
