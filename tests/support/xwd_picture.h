/*
 * Reads an xwd dump held in memory and gives its pixels as 0xRRGGBB, so that windows of different
 * depths can be compared with the same expected colours. The constructor takes the layout from the
 * header through field() and leaves the size at zero for a dump it can't use; rgb() relies on that
 * layout to find a pixel and scale its channels. near() then compares two such colours with some
 * room for the bits a shallow depth loses.
 */
#pragma once
// A window's picture as xwd writes it (a TrueColor visual), read back as
// 0xRRGGBB, for the window tests that compare it with what the game drew.
#include <cstdint>
#include <cstdlib>
#include <string>

namespace testing_support {

class XwdPicture {
public:
    explicit XwdPicture(const std::string& bytes) : bytes_(bytes) {
        // The length test has to come first, since field() reads without checking; 100 bytes cover
        // fields 0 to 24.
        if (bytes_.size() < 100 || field(1) != 7 || field(12) == 0) return;
        const uint32_t headerSize = field(0), colours = field(19);
        width_ = static_cast<int>(field(4));
        height_ = static_cast<int>(field(5));
        msbFirst_ = field(7) == 1;
        bitsPerPixel_ = static_cast<int>(field(11));
        bytesPerLine_ = static_cast<int>(field(12));
        masks_[0] = field(14);
        masks_[1] = field(15);
        masks_[2] = field(16);
        // The colour map lies between header and pixels, 12 bytes an entry: a 110-byte header with
        // 256 colours puts the first pixel at 110 + 3072 = 3182.
        pixels_ = headerSize + colours * 12;
        if (bytes_.size() < pixels_ + static_cast<size_t>(bytesPerLine_) * height_) width_ = height_ = 0;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    // x and y must lie within width() and height(); they aren't checked here.
    uint32_t rgb(int x, int y) const {
        const int bytes = bitsPerPixel_ / 8;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + pixels_ + y * bytesPerLine_ + x * bytes;
        uint32_t value = 0;
        // The byte taken first lands highest, so the index runs backwards for a
        // least-significant-first picture.
        for (int i = 0; i < bytes; ++i) value |= uint32_t(p[msbFirst_ ? i : bytes - 1 - i]) << (8 * (bytes - 1 - i));
        uint32_t out = 0;
        for (uint32_t mask : masks_) {
            int shift = 0;
            while (mask != 0 && !(mask >> shift & 1)) ++shift;
            const uint32_t top = mask >> shift;
            // Stretches a channel to 0..255: with mask 0xF800 the shift is 11 and top is 31, so a
            // value of 16 becomes 16 * 255 / 31 = 131. An empty mask gives 0, the divisor of 1
            // avoiding a division by zero.
            out = out << 8 | ((value & mask) >> shift) * 255 / (top == 0 ? 1 : top);
        }
        return out;
    }

private:
    uint32_t field(int i) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + 4 * i;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }

    std::string bytes_;
    int width_ = 0;
    int height_ = 0;
    bool msbFirst_ = false;
    int bitsPerPixel_ = 0;
    int bytesPerLine_ = 0;
    uint32_t masks_[3] = {};
    size_t pixels_ = 0;
};

inline bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance) return false;
    return true;
}

}  // namespace testing_support
