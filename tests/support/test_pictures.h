/*
 * Lays out a PNG by hand in a std::string: the signature, then the IHDR, IDAT and IEND chunks.
 * png() gathers the raw rows, deflates them with zlib and wraps the result through appendChunk(),
 * while solidPng() and stripPng() just hand it a pixel function. Nothing touches the disk; the
 * caller gets the bytes.
 */
#pragma once
// Pictures made by the tests: PNG files from a pixel function.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Highest byte first: 800 is 0x320 and goes out as 00 00 03 20.
inline void appendBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xFF);
}

inline void appendChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts data alone, but the CRC below also covers the four type letters, hence the
    // joined body.
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    appendBigEndian(out, static_cast<uint32_t>(
                             crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// An RGBA PNG (colour type 6); argb gives each pixel as 0xAARRGGBB.
inline std::string png(int w, int h, const std::function<uint32_t(int, int)>& argb) {
    std::string rows;
    for (int y = 0; y < h; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < w; ++x) {
            uint32_t p = argb(x, y);
            // Reorders to R, G, B, A: 0xFF102030 becomes 10 20 30 FF.
            for (int shift : {16, 8, 0, 24}) rows += static_cast<char>(p >> shift & 0xFF);
        }
    }
    // compress() takes size as the room available and sets it to the length used, so the buffer
    // starts at the worst case and is cut back after.
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(size, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(rows.data()),
                       static_cast<uLong>(rows.size())),
              Z_OK);
    packed.resize(size);

    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(w));
    appendBigEndian(header, static_cast<uint32_t>(h));
    // The explicit length keeps the zero bytes, where a plain C string would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", "");
    return out;
}

inline std::string solidPng(int w, int h, uint32_t argb) {
    return png(w, h, [argb](int, int) { return argb; });
}

// A glyph strip: each glyph {x, width} opaque over the strip's whole height.
inline std::string stripPng(int w, int h, const std::vector<std::pair<int, int>>& glyphs, uint32_t ink = 0xFFFFFFFF) {
    // A glyph {8, 7} inks columns 8 to 14.
    return png(w, h, [&](int x, int) {
        for (auto [gx, gw] : glyphs)
            if (x >= gx && x < gx + gw) return ink;
        return 0u;
    });
}

}  // namespace testing_support
