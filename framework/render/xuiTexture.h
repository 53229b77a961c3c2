#pragma once
// The image resource: one reference to a driver surface, or none. Everything
// drawn from a texture without a surface is skipped; it measures 0 x 0 and
// reports alpha 0 everywhere.
//
// The texture owns exactly one reference: the constructor takes over the
// reference it is handed (a surface just created or returned by the driver),
// shareSurface adds one of its own to a surface someone else keeps (the
// screen), and every surface the texture lets go of goes back through the
// driver's freeSurface once.
#include <cstdint>

#include "tree/xuiResource.h"

namespace lum {

struct DriverSurface;

// The engine's own pixel format: 32 bits, ARGB in one word.
constexpr uint32_t kTextureRedMask = 0x00FF0000;
constexpr uint32_t kTextureGreenMask = 0x0000FF00;
constexpr uint32_t kTextureBlueMask = 0x000000FF;
constexpr uint32_t kTextureAlphaMask = 0xFF000000;

class xuiTexture : public xuiResource {
public:
    explicit xuiTexture(DriverSurface* surface = nullptr);
    ~xuiTexture() override;
    xuiTexture(const xuiTexture&) = delete;

    DriverSurface* getSurface() const { return surface_; }
    int getWidth() const;
    int getHeight() const;

    // Replaces the surface by the image at a virtual-file-system path; a
    // missing driver operation, file or decoder leaves no surface.
    void load(const wchar_t* uri);
    // A blank w x h image in the engine format. h <= 0 changes nothing; a
    // surface of exactly that size is kept with its pixels.
    void create(int w, int h);
    // Holds its own new reference to a surface that another holder keeps.
    void shareSurface(DriverSurface* surface);

    // 0 without a surface or outside the image. Reads the pixels unlocked.
    int getPixelAlpha(int x, int y) const;
    // The alpha of a raw pixel value in a surface's format, widened to 8 bits
    // by repeating its bits; 255 when the format has no alpha.
    static int pixelAlpha(const DriverSurface& format, uint32_t value);

private:
    void release();

    DriverSurface* surface_ = nullptr;
};

}  // namespace lum
