/*
 * Lays a second driver surface over pixels that another texture already has, so no pixel is
 * copied. The cell is clipped first, then its corner address goes to the driver with the source's
 * own pitch, which keeps the rows aligned.
 */
#include "minigames/matchthree/kaPixelCopy.h"

#include <climits>
#include <cstddef>

#include "driver/DisplayDriver.h"

namespace lum {

namespace {

// The pixels of cell (clipped to s) in s's format and pitch.
DriverSurface* surfaceOver(const DriverSurface* s, Rect cell) {
    if (s == nullptr || s->pixels == nullptr) return nullptr;
    cell.intersect(Rect{0, 0, s->w, s->h});
    if (cell.isEmpty()) return nullptr;
    const int bytesPerPixel = (s->bitsPerPixel + 7) / 8;
    // At 32 bits and pitch 256, cell (10, 2) starts 2 * 256 + 10 * 4 = 552 bytes in.
    auto* corner = static_cast<unsigned char*>(s->pixels) + static_cast<ptrdiff_t>(cell.y) * s->pitch +
                   static_cast<ptrdiff_t>(cell.x) * bytesPerPixel;
    return driverCall(&DisplayDriver::createSurfaceFrom, static_cast<void*>(corner), cell.w, cell.h, s->bitsPerPixel,
                      s->pitch, s->rMask, s->gMask, s->bMask, s->aMask);
}

DriverSurface* surfaceOf(const xuiTexture* texture) { return texture != nullptr ? texture->getSurface() : nullptr; }

}  // namespace

kaPixelCopy::kaPixelCopy(const xuiTexture* source) : kaPixelCopy(source, Rect{0, 0, INT_MAX, INT_MAX}) {}

kaPixelCopy::kaPixelCopy(const xuiTexture* source, const Rect& cell) : copy_(surfaceOver(surfaceOf(source), cell)) {
    // A copy without a surface takes no reference.
    if (copy_.getSurface() != nullptr) source_.shareSurface(source->getSurface());
}

}  // namespace lum
