/*
 * Builds PNG and JPEG files in memory as byte strings. For a PNG, pngBytes writes the header, then
 * has rawRows lay out the scanlines through appendRow, packed deflate them and pngChunk frame the
 * result. For a JPEG, libjpeg does the encoding from one repeated row. A PngPicture's fields are
 * written as given, so the caller answers for a valid mix of colour type, depth and samples.
 */
#include "picture_files.h"

#include "test_pictures.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <zlib.h>

namespace testing_support {

namespace {

int channels(int colourType) {
    switch (colourType) {
    case kPngRgb: return 3;
    case kPngGreyAlpha: return 2;
    case kPngRgba: return 4;
    // Grey and palette pictures both store one sample per pixel.
    default: return 1;
    }
}

// One filter-0 row: the pixels of row y at columns x0, x0 + dx, ..., samples
// packed from the top bit down, 16-bit ones big-endian.
void appendRow(std::string& raw, const PngPicture& p, int y, int x0, int dx) {
    const int n = channels(p.colourType);
    raw += '\0';
    unsigned bits = 0, filled = 0;
    for (int x = x0; x < p.width; x += dx) {
        for (int c = 0; c < n; ++c) {
            // Throws when the picture holds fewer than width * height * n samples.
            int sample = p.samples.at((static_cast<size_t>(y) * p.width + x) * n + c);
            if (p.bitDepth == 16) {
                raw += bigEndian16(sample);
                continue;
            }
            // At depth 2 the samples 1, 2, 3, 0 become 01 10 11 00, the byte 0x6C. Depths 1, 2, 4
            // and 8 divide 8, so filled lands on it exactly. A sample wider than the depth would
            // spill into its neighbours' bits.
            bits = bits << p.bitDepth | static_cast<unsigned>(sample);
            filled += p.bitDepth;
            if (filled == 8) {
                raw += static_cast<char>(bits);
                bits = filled = 0;
            }
        }
    }
    // Each row ends on a whole byte, padded with zeros: 1, 0, 1 at depth 1 gives 0xA0.
    if (filled > 0) raw += static_cast<char>(bits << (8 - filled));
}

// Every row in order, or the seven Adam7 passes (first column, first row,
// column step, row step), each a small picture of its own.
std::string rawRows(const PngPicture& p) {
    static const int kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static const int kWhole[1][4] = {{0, 0, 1, 1}};
    const auto* passes = p.interlaced ? kAdam7 : kWhole;
    const int count = p.interlaced ? 7 : 1;
    std::string raw;
    for (int i = 0; i < count; ++i) {
        const auto [x0, y0, dx, dy] = passes[i];
        // A pass without columns must not leave even its filter byte; at width 1 the second,
        // fourth and sixth passes drop out.
        if (x0 >= p.width) continue;
        for (int y = y0; y < p.height; y += dy) appendRow(raw, p, y, x0, dx);
    }
    return raw;
}

std::string packed(const std::string& raw) {
    // The worst-case size goes in and compress puts the real one in its place, hence the later
    // resize.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

std::string pngHeader(uint32_t w, uint32_t h, int bitDepth, int colourType, bool interlaced) {
    std::string header;
    appendBigEndian(header, w);
    appendBigEndian(header, h);
    header += {static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, static_cast<char>(interlaced)};
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header);
}

}  // namespace

std::string bigEndian16(int value) { return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)}; }

std::string pngChunk(const char* type, const std::string& data) {
    std::string out;
    appendChunk(out, type, data);
    return out;
}

std::string pngStart(uint32_t w, uint32_t h) { return pngHeader(w, h, 8, kPngRgba, false); }

std::string pngBytes(const PngPicture& p) {
    std::string png = pngHeader(static_cast<uint32_t>(p.width), static_cast<uint32_t>(p.height), p.bitDepth,
                                p.colourType, p.interlaced);
    // PNG wants the palette before tRNS, and both before the image data.
    if (!p.palette.empty()) png += pngChunk("PLTE", p.palette);
    if (!p.transparency.empty()) png += pngChunk("tRNS", p.transparency);
    png += pngChunk("IDAT", packed(rawRows(p)));
    png += pngChunk("IEND", "");
    return png;
}

std::string jpegBytes(int w, int h, const std::vector<uint8_t>& pixel) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer makes libjpeg allocate one with malloc, which the caller must free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = static_cast<int>(pixel.size());
    info.in_color_space = pixel.size() == 1 ? JCS_GRAYSCALE : pixel.size() == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on in_color_space, so it is set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < w; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

}  // namespace testing_support
