/*
 * Makes and converts the surfaces that pictures are kept in, around one fixed pixel layout given
 * by the four masks below. argbCopy brings a surface into that layout, and inScreenFormat takes
 * the result over and picks a display format after scanning its alpha. Both finish with
 * plainFlags, because the conversions can leave a colour key or blending flag behind. A failed
 * display conversion falls back to the ARGB picture.
 */
#include "driver/SurfaceFormat.h"

#include <utility>

namespace lum {
namespace {

// The engine's own format (that of the textures it creates): ARGB in one word.
constexpr Uint32 kRed = 0x00FF0000, kGreen = 0x0000FF00, kBlue = 0x000000FF, kAlpha = 0xFF000000;

// Starting from zero leaves the palette null, as a 32-bit format has none. Each shift is the
// lowest bit of its mask: 0x00FF0000 starts at bit 16.
SDL_PixelFormat argbFormat() {
    SDL_PixelFormat format{};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = kRed;
    format.Gmask = kGreen;
    format.Bmask = kBlue;
    format.Amask = kAlpha;
    format.Rshift = 16;
    format.Gshift = 8;
    format.Bshift = 0;
    format.Ashift = 24;
    format.alpha = SDL_ALPHA_OPAQUE;
    return format;
}

// Compares depth and masks only, so formats that differ just in shifts or per-surface alpha count
// as the same.
bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask &&
           a->Amask == b->Amask;
}

}  // namespace

void plainFlags(SDL_Surface* surface) {
    SDL_SetColorKey(surface, 0, 0);
    SDL_SetAlpha(surface, surface->format->Amask ? SDL_SRCALPHA : 0, SDL_ALPHA_OPAQUE);
}

SdlSurfacePtr newArgbSurface(int w, int h) {
    return SdlSurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, kRed, kGreen, kBlue, kAlpha));
}

bool isArgb(const SDL_Surface* surface) {
    SDL_PixelFormat argb = argbFormat();
    return sameFormat(surface->format, &argb);
}

SdlSurfacePtr argbCopy(SDL_Surface* surface) {
    // Only a surface without an alpha mask but with blending on has a per-surface alpha that the
    // conversion could write into the pixels.
    const bool surfaceAlpha = surface->format->Amask == 0 && (surface->flags & SDL_SRCALPHA) != 0;
    const Uint8 alpha = surface->format->alpha;
    if (surfaceAlpha) SDL_SetAlpha(surface, 0, SDL_ALPHA_OPAQUE);
    SDL_PixelFormat argb = argbFormat();
    SdlSurfacePtr copy(SDL_ConvertSurface(surface, &argb, SDL_SWSURFACE));
    // Puts back the flag and value read above, also when the conversion failed.
    if (surfaceAlpha) SDL_SetAlpha(surface, SDL_SRCALPHA, alpha);
    if (copy) plainFlags(copy.get());
    return copy;
}

bool isOpaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        // The pitch counts bytes and may exceed w * 4, so the row is found through a byte pointer.
        // An empty surface has no pixel to fail and counts as opaque.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] & kAlpha) != kAlpha) return false;
        }
    }
    return true;
}

SdlSurfacePtr inScreenFormat(SdlSurfacePtr argb) {
    const SDL_Surface* screen = SDL_GetVideoSurface();
    if (!argb || !screen) return argb;
    SdlSurfacePtr converted;
    if (isOpaque(argb.get())) {
        SDL_SetAlpha(argb.get(), 0, SDL_ALPHA_OPAQUE);  // no alpha to carry over
        converted.reset(SDL_DisplayFormat(argb.get()));
    } else {
        // The display format with alpha of a 32-bit xRGB screen is ARGB itself.
        SDL_PixelFormat withAlpha = *screen->format;
        withAlpha.Amask = kAlpha;
        if (!sameFormat(argb->format, &withAlpha)) converted.reset(SDL_DisplayFormatAlpha(argb.get()));
    }
    // When the format already matched or SDL failed, converted is null and the ARGB picture is
    // passed on. plainFlags then turns its blending on again if the opaque branch had cleared it.
    SdlSurfacePtr picture = converted ? std::move(converted) : std::move(argb);
    plainFlags(picture.get());
    return picture;
}

}  // namespace lum
