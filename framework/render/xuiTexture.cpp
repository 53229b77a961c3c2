#include "render/xuiTexture.h"

#include <cstddef>
#include <cstring>

#include "driver/DisplayDriver.h"

namespace lum {

xuiTexture::xuiTexture(DriverSurface* surface) : xuiResource(kNodeTexture), surface_(surface) {}

xuiTexture::~xuiTexture() { release(); }

void xuiTexture::release() {
    if (surface_ != nullptr) driverCall(&DisplayDriver::freeSurface, surface_);
    surface_ = nullptr;
}

int xuiTexture::getWidth() const { return surface_ != nullptr ? surface_->w : 0; }

int xuiTexture::getHeight() const { return surface_ != nullptr ? surface_->h : 0; }

void xuiTexture::load(const wchar_t* uri) {
    release();
    surface_ = driverCall(&DisplayDriver::loadImage, uri);
}

void xuiTexture::create(int w, int h) {
    if (h <= 0) return;
    if (surface_ != nullptr && surface_->w == w && surface_->h == h) return;
    release();
    surface_ = driverCreateSurface(w, h, 32, kTextureRedMask, kTextureGreenMask, kTextureBlueMask, kTextureAlphaMask);
}

void xuiTexture::shareSurface(DriverSurface* surface) {
    if (surface == surface_) return;
    if (surface != nullptr) ++surface->refCount;
    release();
    surface_ = surface;
}

int xuiTexture::getPixelAlpha(int x, int y) const {
    // 1. Only pixels of the image.
    if (surface_ == nullptr || surface_->pixels == nullptr) return 0;
    if (x < 0 || x >= surface_->w || y < 0 || y >= surface_->h) return 0;
    // 2. The raw value at that depth.
    const auto* row = static_cast<const unsigned char*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    const unsigned char* p = row + static_cast<ptrdiff_t>(x) * surface_->bitsPerPixel / 8;
    uint32_t value = 0;
    switch (surface_->bitsPerPixel) {
    case 8: value = p[0]; break;
    case 16: {
        uint16_t word;
        std::memcpy(&word, p, sizeof word);
        value = word;
        break;
    }
    case 24:
        value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
        break;
    case 32: std::memcpy(&value, p, sizeof value); break;
    default: break;  // other depths read as 0
    }
    // 3. Its alpha in the surface's format.
    return pixelAlpha(*surface_, value);
}

int xuiTexture::pixelAlpha(const DriverSurface& format, uint32_t value) {
    if (format.aMask == 0) return 255;
    int bits = 8 - format.aLoss;
    if (bits <= 0) return 255;
    uint32_t a = (value & format.aMask) >> format.aShift;
    // Repeat the alpha bits from the top down: for losses up to 4 this is
    // (a << loss) + (a >> (8 - 2 * loss)); wider losses (1-bit alpha) fill
    // all 8 bits instead of shifting by a negative count.
    uint32_t result = 0;
    for (int shift = format.aLoss; shift > -bits; shift -= bits) {
        result |= shift >= 0 ? a << shift : a >> -shift;
    }
    return static_cast<int>(result & 0xFF);
}

}  // namespace lum
