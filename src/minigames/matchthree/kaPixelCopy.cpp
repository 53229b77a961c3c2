#include "minigames/matchthree/kaPixelCopy.h"

#include "driver/DisplayDriver.h"

namespace lum {

namespace {

DriverSurface* surfaceOver(const DriverSurface* s) {
    if (s == nullptr || s->pixels == nullptr) return nullptr;
    return driverCall(&DisplayDriver::createSurfaceFrom, s->pixels, s->w, s->h, s->bitsPerPixel, s->pitch, s->rMask,
                      s->gMask, s->bMask, s->aMask);
}

DriverSurface* surfaceOf(const xuiTexture* texture) { return texture != nullptr ? texture->getSurface() : nullptr; }

}  // namespace

kaPixelCopy::kaPixelCopy(const xuiTexture* source) : copy_(surfaceOver(surfaceOf(source))) {
    if (copy_.getSurface() != nullptr) source_.shareSurface(source->getSurface());
}

}  // namespace lum
