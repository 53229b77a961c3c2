// The content tools on small inputs: glyph strips in the layout the font scan
// reads, animation sheets and JPEG pictures, and synthesised sounds in the
// formats the audio layer plays.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "content_tools.h"
#include "test_support.h"

using testing_support::CommandResult;
using testing_support::readFile;
using testing_support::runCommand;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Runs the content tools on small inputs in a temporary directory and checks exit status, messages
// and the files they write. A test writes whatever input it needs, runs the tool, and reads the
// output back only after asserting a status of 0. Pictures are loaded with SDL_image into a
// Surface, which frees them at the end of the scope, and are probed through alphaAt or
// glyphWidths. Sounds go through readWav, which turns the bytes into a Wav of signed samples. The
// tests share no state beyond the font path, so they can run in any order.
struct SurfaceCloser {
    // unique_ptr doesn't call its deleter for a null pointer, so a failed IMG_Load needs no
    // special case here.
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceCloser>;

// Works on surfaces of 4 bytes a pixel only, and x and y must lie inside the surface, as neither
// is checked.
uint8_t alphaAt(SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, the row length in bytes, which can be more than w * 4.
    uint32_t pixel = *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return a;
}

// The engine's scan: columns with alpha above 4 are ink.
std::vector<int> glyphWidths(SDL_Surface* s, int& trailingEmpty) {
    std::vector<int> widths;
    // The column where the current glyph began, or -1 between glyphs. Ink in columns 3 to 7 and an
    // empty column 8 give a width of 8 - 3 = 5.
    int open = -1;
    trailingEmpty = 0;
    for (int x = 0; x < s->w; ++x) {
        bool ink = false;
        for (int y = 0; y < s->h && !ink; ++y) ink = alphaAt(s, x, y) > 4;
        // Ink resets the count, so what is left after the loop is the empty margin right of the
        // last glyph.
        trailingEmpty = ink ? 0 : trailingEmpty + 1;
        if (ink && open < 0) open = x;
        // The comma keeps the push and the reset under the same if.
        if (!ink && open >= 0) widths.push_back(x - open), open = -1;
    }
    // A glyph touching the right edge has no empty column to close it. It is recorded with width
    // 0, so the count stays right while a check for positive widths fails.
    if (open >= 0) widths.push_back(0);
    return widths;
}

// The glyph tests need this font installed at this path.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(GlyphStrip, HoldsEveryCharacterFromTheExclamationMarkAsOneScannedGlyph) {
    TempDir dir;
    std::string out = dir.file("strip.png");
    CommandResult r = runCommand(
        {content_tests::tool("glyphstrip"), out, kDejaVu, "size=14", "fill=#2B2230", "outline=1:#F2E6C9"});
    ASSERT_EQ(r.status, 0) << r.err;
    Surface strip(IMG_Load(out.c_str()));
    ASSERT_TRUE(strip) << IMG_GetError();
    // alphaAt reads four bytes a pixel, so the depth has to be settled before the scan.
    ASSERT_EQ(strip->format->BitsPerPixel, 32);
    int trailing = 0;
    std::vector<int> widths = glyphWidths(strip.get(), trailing);
    // Codes 33 to 126 make 94 characters. Two touching glyphs would be scanned as one, and a glyph
    // with an empty column inside, as a double quote could have, as two; either would shift the
    // indexes used below.
    ASSERT_EQ(widths.size(), 94u);
    for (int w : widths) EXPECT_GT(w, 0);
    EXPECT_GE(trailing, 2);
    // "i" (code 105) is narrower than "W" (87), as its advance is.
    EXPECT_LT(widths[105 - 33], widths[87 - 33]);
    EXPECT_NE(r.out.find("baseline="), std::string::npos);
}

TEST(GlyphStrip, FollowsAGivenCharacterSet) {
    TempDir dir;
    std::string out = dir.file("digits.png");
    ASSERT_EQ(runCommand({content_tests::tool("glyphstrip"), out, kDejaVu, "size=20", "fill=#F2B94B",
                          "charset=0123456789:,+-"})
                  .status,
              0);
    Surface strip(IMG_Load(out.c_str()));
    ASSERT_TRUE(strip);
    int trailing = 0;
    // Ten digits and four signs.
    EXPECT_EQ(glyphWidths(strip.get(), trailing).size(), 14u);
}

TEST(GlyphStrip, FailsNamingTheCharactersTheFontLacks) {
    TempDir dir;
    std::string out = dir.file("strip.png");
    // DejaVu Sans has no CJK ideographs and no kana.
    CommandResult r = runCommand({content_tests::tool("glyphstrip"), out, kDejaVu, "size=14", "fill=#2B2230",
                                  "charset=A\xE4\xB8\xAD"
                                  "B\xE3\x81\x81"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\xE4\xB8\xAD (U+4E2D)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\xE3\x81\x81 (U+3041)"), std::string::npos) << r.err;
    // The font has the A, so the message must not list it with the missing ones.
    EXPECT_EQ(r.err.find("U+0041"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(Picture, LaysSheetFramesOutRowByRow) {
    TempDir dir;
    writeFile(dir.file("dot.svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
              "<rect x=\"{pos}\" y=\"0\" width=\"2\" height=\"10\" fill=\"{gold}\"/></svg>\n");
    // Frames 0 to 4 take pos from 0 to 8, so the last one gets 8. The sheet gives no value for
    // gold; that comes from the palette argument.
    writeFile(dir.file("dots.sheet"), "template dot.svg\nframe 10x10\nframes 5\ncolumns 3\nvalue pos ramp 0 8\n");
    std::string out = dir.file("dots.png");
    CommandResult r = runCommand(
        {content_tests::tool("picture"), out, dir.file("dots.sheet"), "palette=" + content_tests::palette()});
    ASSERT_EQ(r.status, 0) << r.err;
    Surface sheet(IMG_Load(out.c_str()));
    ASSERT_TRUE(sheet);
    // Three columns of 10 make 30; five frames need a second row, which makes 20.
    EXPECT_EQ(sheet->w, 30);
    EXPECT_EQ(sheet->h, 20);
    // Frame 4 (column 1, row 1) has its bar at x 8..9; frame 5 of the grid is empty.
    EXPECT_GT(alphaAt(sheet.get(), 10 + 9, 15), 200);
    // Frame 0 would have its bar here, at x 0..1, so this tells the two frames apart.
    EXPECT_EQ(alphaAt(sheet.get(), 10 + 1, 15), 0);
    EXPECT_EQ(alphaAt(sheet.get(), 25, 5 + 10), 0);
}

TEST(Picture, WritesOpaqueJpegAndRefusesUnknownNames) {
    TempDir dir;
    writeFile(dir.file("a.svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><circle cx=\"2\" cy=\"2\" r=\"1\" "
              "fill=\"{face}\"/></svg>\n");
    std::string jpg = dir.file("a.jpg");
    // The size argument replaces the drawing's own 4x4, and face=rose fills the {face}
    // placeholder.
    ASSERT_EQ(runCommand({content_tests::tool("picture"), jpg, dir.file("a.svg"), "size=64x48", "face=rose",
                          "palette=" + content_tests::palette()})
                  .status,
              0);
    Surface picture(IMG_Load(jpg.c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, 64);
    EXPECT_EQ(picture->h, 48);
    // A zero alpha mask means the surface has no alpha channel at all.
    EXPECT_EQ(picture->format->Amask, 0u);
    // With neither face nor palette given, the placeholder can't be filled, and the error has to
    // name it.
    CommandResult r = runCommand({content_tests::tool("picture"), dir.file("b.png"), dir.file("a.svg"), "size=8x8"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("{face}"), std::string::npos) << r.err;
}

// What readWav found. Samples of several channels stay interleaved, so two channels give two
// entries for each moment.
struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int> samples;  // as signed values
};

// Walks the chunks and skips those it doesn't know. The fmt chunk must come before data, because
// bits sets the step through the samples.
Wav readWav(const std::string& bytes) {
    Wav wav;
    // Little-endian. Going through uint8_t keeps bytes from 0x80 up from being sign-extended.
    auto u16 = [&](size_t at) { return int(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8)); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | (uint32_t(u16(at + 2)) << 16); };
    EXPECT_EQ(bytes.compare(0, 4, "RIFF"), 0);
    // The RIFF header takes 12 bytes: tag, size and form type. Each chunk then starts with an
    // 8-byte tag and size.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = u32(at + 4);
        if (bytes.compare(at, 4, "fmt ") == 0) {
            wav.format = u16(at + 8), wav.channels = u16(at + 10), wav.rate = int(u32(at + 12)),
            wav.bits = u16(at + 22);
        } else if (bytes.compare(at, 4, "data") == 0) {
            for (size_t i = at + 8; i < at + 8 + size; i += wav.bits / 8) {
                // Eight-bit WAV samples are unsigned around 128, so 128 becomes 0. Sixteen-bit
                // ones are signed: FF FF becomes -1.
                wav.samples.push_back(wav.bits == 8 ? int(uint8_t(bytes[i])) - 128 : int(int16_t(u16(i))));
            }
        }
        // Chunks are padded to an even length that size leaves out: a size of 5 advances 8 + 5 + 1
        // = 14.
        at += 8 + size + (size & 1);
    }
    return wav;
}

TEST(Synth, RendersAnEffectInItsFormatPeakingAtMinusThreeDecibels) {
    TempDir dir;
    writeFile(
        dir.file("beep.sfx"),
        "format 44100 2 16\nlength 0.2\npeak -3\ntone freq=880 decay=0.1\nnoise lowpass=3000 decay=0.02 gain=0.3\n");
    ASSERT_EQ(runCommand({content_tests::tool("synth"), dir.file("beep.wav"), dir.file("beep.sfx")}).status, 0);
    Wav wav = readWav(readFile(dir.file("beep.wav")));
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.bits, 16);
    // 0.2 seconds at 44100 are 8820 moments, each with two samples.
    EXPECT_EQ(wav.samples.size(), 2u * 8820);
    int peak = 0;
    for (int s : wav.samples) peak = std::max(peak, std::abs(s));
    // Minus 3 dB is a factor of about 0.708, so the peak is near 23197; 2 is left for rounding.
    EXPECT_NEAR(peak, 32767 * std::pow(10.0, -3.0 / 20), 2);
    // Faded in and out: no click at either edge.
    EXPECT_EQ(wav.samples.front(), 0);
    EXPECT_LT(std::abs(wav.samples.back()), 200);
}

TEST(Synth, WritesEightBitSound) {
    TempDir dir;
    writeFile(dir.file("k.sfx"), "format 22050 1 8\nlength 0.05\nnoise decay=0.01\n");
    ASSERT_EQ(runCommand({content_tests::tool("synth"), dir.file("k.wav"), dir.file("k.sfx")}).status, 0);
    Wav wav = readWav(readFile(dir.file("k.wav")));
    EXPECT_EQ(wav.bits, 8);
    // 0.05 * 22050 is 1102.5, and the half sample is dropped.
    EXPECT_EQ(wav.samples.size(), 1102u);
}

TEST(Synth, LoopsASongToExactlyItsBars) {
    TempDir dir;
    // Two bars of 4/4 at 120 beats a minute: 4 seconds.
    writeFile(dir.file("s.song"),
              "format 22050 1 16\ntempo 120\nmeter 4\nsteps 2\n"
              "instrument p pluck decay=3\npart p c4 . e4 . g4 . c5 . | g4 . e4 . c4 . . . |\n");
    ASSERT_EQ(runCommand({content_tests::tool("synth"), dir.file("s.wav"), dir.file("s.song")}).status, 0);
    Wav wav = readWav(readFile(dir.file("s.wav")));
    // Eight beats of half a second. A ringing tail must not lengthen the file, or the loop would
    // fall out of time.
    EXPECT_EQ(wav.samples.size(), 4u * 22050);
    // The long decay rings over the loop's end and comes back at its start.
    EXPECT_NE(wav.samples.front(), 0);
}

TEST(Synth, RefusesABarOfTheWrongLength) {
    TempDir dir;
    // Three beats of two steps need 6 steps, and this bar has 4.
    writeFile(dir.file("bad.song"), "tempo 120\nmeter 3\nsteps 2\ninstrument p pluck\npart p c4 . . . |\n");
    CommandResult r = runCommand({content_tests::tool("synth"), dir.file("bad.wav"), dir.file("bad.song")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("a bar of 4 steps, expected 6"), std::string::npos) << r.err;
}

}  // namespace
