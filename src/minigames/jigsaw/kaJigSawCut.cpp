/*
 * Builds one piece as a new 32-bit surface: it is cleared to transparent, then the pixels that lie
 * inside the piece, the mask and the picture take the picture's colour with the mask's coverage as
 * alpha. The three surfaces are locked for the whole cut and unlocked on return. A picture or mask
 * in an unreadable format leaves the piece fully transparent instead of failing.
 */
#include "minigames/jigsaw/kaJigSawCut.h"

#include <algorithm>
#include <cstring>

#include "driver/DisplayDriver.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

uint32_t rawPixel(const DriverSurface& s, int x, int y) {
    const auto* p = static_cast<const unsigned char*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch +
                    static_cast<ptrdiff_t>(x) * (s.bitsPerPixel / 8);
    switch (s.bitsPerPixel) {
    case 8: return p[0];
    case 16: {
        // Copied with memcpy, since the address need not be aligned for the type.
        uint16_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    case 24: return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
    case 32: {
        uint32_t value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    default: return 0;
    }
}

// One colour channel widened to 8 bits.
uint32_t channel(uint32_t value, uint32_t mask, uint8_t shift, uint8_t loss) {
    // A 5-bit red of 31 with shift 11 and loss 3 is moved up 3 bits and becomes 248. A mask of 0
    // gives 0.
    return mask == 0 ? 0 : ((value & mask) >> shift) << loss;
}

uint32_t redOf(const DriverSurface& s, uint32_t value) { return channel(value, s.rMask, s.rShift, s.rLoss); }

bool readable(const DriverSurface* s) {
    return s != nullptr && s->pixels != nullptr && s->w > 0 && s->h > 0 &&
           (s->bitsPerPixel == 8 || s->bitsPerPixel == 16 || s->bitsPerPixel == 24 || s->bitsPerPixel == 32);
}

// Holds a surface locked for the cut.
class SurfaceLock {
public:
    explicit SurfaceLock(DriverSurface* s) : s_(s) { driverCall(&DisplayDriver::lockSurface, s_); }
    ~SurfaceLock() { driverCall(&DisplayDriver::unlockSurface, s_); }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    DriverSurface* s_;
};

void cutRows(const DriverSurface& picture, const DriverSurface& mask, DriverSurface& piece, const JigSawCut& cut) {
    // The piece's columns and rows that have a mask pixel and a picture pixel.
    const int pictureRows = std::min(picture.h, cut.lastRow);
    // The range keeps x from falling below 0 or maskX and the picture column from falling below 0.
    // With maskX 7 and source.x -10 it starts at 17, which reads picture column 0; with source.x
    // 80 and a picture 100 wide it ends before 27, so the last column read is 99.
    const int firstX = std::max({0, cut.maskX, cut.maskX - cut.source.x});
    const int endX = std::min({piece.w, mask.w, cut.maskX + picture.w - cut.source.x});
    const int firstY = std::max({0, cut.maskY, cut.maskY - cut.source.y});
    const int endY = std::min({piece.h, mask.h, cut.maskY + pictureRows - cut.source.y});
    for (int y = firstY; y < endY; ++y) {
        const int py = cut.source.y + (y - cut.maskY);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(piece.pixels) +
                                                static_cast<ptrdiff_t>(y) * piece.pitch);
        for (int x = firstX; x < endX; ++x) {
            const uint32_t m = rawPixel(mask, x, y);
            // Multiplied before dividing to keep precision: red 200 at alpha 128 gives 25600 /
            // 255, so 100.
            const uint32_t coverage = redOf(mask, m) * static_cast<uint32_t>(xuiTexture::pixelAlpha(mask, m)) / 255;
            if (coverage == 0) {
                out[x] = 0;
                continue;
            }
            const uint32_t p = rawPixel(picture, cut.source.x + (x - cut.maskX), py);
            out[x] = coverage << 24 | redOf(picture, p) << 16 |
                     channel(p, picture.gMask, picture.gShift, picture.gLoss) << 8 |
                     channel(p, picture.bMask, picture.bShift, picture.bLoss);
        }
    }
}

}  // namespace

DriverSurface* cutJigSawPiece(DriverSurface* picture, DriverSurface* mask, const JigSawCut& cut) {
    if (cut.source.w <= 0 || cut.source.h <= 0) return nullptr;
    DriverSurface* piece = driverCreateSurface(cut.source.w, cut.source.h, 32, kTextureRedMask, kTextureGreenMask,
                                               kTextureBlueMask, kTextureAlphaMask);
    if (piece == nullptr) return nullptr;
    SurfaceLock lockPiece(piece);
    SurfaceLock lockPicture(picture);
    SurfaceLock lockMask(mask);
    // The pixel pointer is tested only after the locks, since a surface may have no pixel address
    // until it is locked.
    if (piece->pixels == nullptr || piece->bitsPerPixel != 32) return piece;
    for (int y = 0; y < piece->h; ++y) {
        // Row by row, as the pitch may be larger than the width times 4.
        std::memset(static_cast<unsigned char*>(piece->pixels) + static_cast<ptrdiff_t>(y) * piece->pitch, 0,
                    static_cast<size_t>(piece->w) * 4);
    }
    if (readable(picture) && readable(mask)) cutRows(*picture, *mask, *piece, cut);
    return piece;
}

}  // namespace lum
