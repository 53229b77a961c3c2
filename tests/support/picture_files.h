#pragma once
// Small picture files made byte by byte for the tests: PNGs of every colour
// type and bit depth (with palettes and tRNS as asked), JPEGs written with
// libjpeg (grey, RGB and CMYK), and damaged ones.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// PNG colour types.
constexpr int kPngGrey = 0, kPngRgb = 2, kPngPalette = 3, kPngGreyAlpha = 4, kPngRgba = 6;

struct PngPicture {
    int width = 1;
    int height = 1;
    int bitDepth = 8;
    int colourType = kPngRgba;
    std::vector<int> samples;  // row by row, channel by channel; palette indexes for kPngPalette
    std::string palette;       // PLTE: red, green, blue per entry
    std::string transparency;  // tRNS as stored; none when empty
    bool interlaced = false;   // Adam7
};

std::string pngBytes(const PngPicture& picture);
// The signature and an IHDR chunk declaring w x h RGBA pixels of 8 bits:
// the start of a PNG, for files damaged after it.
std::string pngStart(uint32_t w, uint32_t h);
// A PNG chunk with its length and CRC.
std::string pngChunk(const char* type, const std::string& data);
// Two bytes, big-endian (tRNS keys of grey and RGB pictures).
std::string bigEndian16(int value);

// A w x h JPEG, every pixel the given samples (1, 3 or 4 of them: grey, RGB,
// or CMYK with an Adobe marker).
std::string jpegBytes(int w, int h, const std::vector<uint8_t>& pixel);

}  // namespace testing_support
