/*
 * Blends one SDL surface over another in software, for the cases needsOwnBlend picks out.
 * blendSurface clips the rectangle, locks both surfaces, then takes each pixel through decode, the
 * scaling by the overall alpha, over and writePixel. Colours are kept unpremultiplied throughout,
 * with channels from 0 to 255.
 */
#include "SurfaceBlend.h"

#include <algorithm>

namespace lum {
namespace {

struct Rgba {
    uint32_t r, g, b, a;
};

uint32_t readPixel(const uint8_t* p, int bytes) {
    switch (bytes) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const uint16_t*>(p);
    // Assembled low byte first, in the order writePixel stores it; a four-byte read would run past
    // the last pixel.
    case 3: return p[0] | p[1] << 8 | p[2] << 16;
    default: return *reinterpret_cast<const uint32_t*>(p);
    }
}

void writePixel(uint8_t* p, int bytes, uint32_t value) {
    switch (bytes) {
    case 1: *p = static_cast<uint8_t>(value); break;
    case 2: *reinterpret_cast<uint16_t*>(p) = static_cast<uint16_t>(value); break;
    case 3:
        p[0] = value & 0xFF;
        p[1] = (value >> 8) & 0xFF;
        p[2] = (value >> 16) & 0xFF;
        break;
    default: *reinterpret_cast<uint32_t*>(p) = value; break;
    }
}

Rgba decode(const SDL_PixelFormat* f, uint32_t value) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, const_cast<SDL_PixelFormat*>(f), &r, &g, &b, &a);
    return {r, g, b, f->Amask ? a : 255u};
}

// Rounds to the nearest: 127 gives 0 and 128 gives 1.
uint32_t divide255(uint32_t v) { return (v + 127) / 255; }

// Source over destination; an opaque destination (no alpha channel) stays opaque.
Rgba over(Rgba s, Rgba d, bool destinationHasAlpha) {
    if (!destinationHasAlpha) {
        auto mix = [&](uint32_t sc, uint32_t dc) {
            // The difference is signed because the source may be darker: 0 over 200 at alpha 128
            // adds -25600 / 255 = -100, leaving 100.
            return static_cast<uint32_t>(dc + (static_cast<int>(sc) - static_cast<int>(dc)) * static_cast<int>(s.a) / 255);
        };
        return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255};
    }
    // What the source lets through of the destination's alpha. With both alphas at 128 this is 64,
    // so the result's alpha is 192; the sum can't exceed 255.
    uint32_t dw = divide255(d.a * (255 - s.a));
    uint32_t outA = s.a + dw;
    // Both pixels are fully transparent, and mix would divide by zero.
    if (outA == 0) return {0, 0, 0, 0};
    auto mix = [&](uint32_t sc, uint32_t dc) { return (sc * s.a + dc * dw + outA / 2) / outA; };
    return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), outA};
}

// Holds a surface's lock for a scope. A surface that needs no locking counts as ok, and one whose
// lock failed is not unlocked.
struct Lock {
    SDL_Surface* surface;
    bool ok;
    explicit Lock(SDL_Surface* s) : surface(s), ok(!SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0) {}
    ~Lock() {
        if (ok && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
};

}  // namespace

// SDL 1.2's own blit leaves the destination's alpha channel unchanged and ignores the surface
// alpha when the source has alpha per pixel; these are the two cases tested here.
bool needsOwnBlend(const SDL_Surface* src, const SDL_Surface* dst, uint8_t alpha) {
    return dst->format->Amask != 0 || (src->format->Amask != 0 && alpha != 255);
}

void blendSurface(SDL_Surface* src, SDL_Rect sourceRect, SDL_Surface* dst, int x, int y, uint8_t alpha) {
    // Clip the source rectangle to the source, then the destination to the clip.
    int sx = sourceRect.x, sy = sourceRect.y, w = sourceRect.w, h = sourceRect.h;
    // Cutting the left edge moves the target by the same amount, so the remaining pixels land
    // where they would have: sx = -5 takes 5 from w and adds 5 to x. sx is reset last because both
    // steps use it.
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    w = std::min(w, src->w - sx);
    h = std::min(h, src->h - sy);
    const SDL_Rect& clip = dst->clip_rect;
    if (x < clip.x) { int d = clip.x - x; sx += d; w -= d; x = clip.x; }
    if (y < clip.y) { int d = clip.y - y; sy += d; h -= d; y = clip.y; }
    w = std::min(w, clip.x + clip.w - x);
    h = std::min(h, clip.y + clip.h - y);
    // A rectangle wholly outside either surface ends up with a zero or negative size here.
    if (w <= 0 || h <= 0) return;

    Lock srcLock(src), dstLock(dst);
    if (!srcLock.ok || !dstLock.ok) return;
    const SDL_PixelFormat* sf = src->format;
    const SDL_PixelFormat* df = dst->format;
    const int sb = sf->BytesPerPixel, db = df->BytesPerPixel;
    const bool destinationHasAlpha = df->Amask != 0;
    for (int row = 0; row < h; ++row) {
        const uint8_t* sp = static_cast<const uint8_t*>(src->pixels) + (sy + row) * src->pitch + sx * sb;
        uint8_t* dp = static_cast<uint8_t*>(dst->pixels) + (y + row) * dst->pitch + x * db;
        for (int col = 0; col < w; ++col, sp += sb, dp += db) {
            Rgba s = decode(sf, readPixel(sp, sb));
            // The overall alpha scales the pixel's own: 128 at alpha 128 becomes 64.
            s.a = divide255(s.a * alpha);
            if (s.a == 0) continue;  // leaves the target as it is
            Rgba d = decode(df, readPixel(dp, db));
            Rgba o = over(s, d, destinationHasAlpha);
            writePixel(dp, db, SDL_MapRGBA(const_cast<SDL_PixelFormat*>(df), o.r, o.g, o.b, o.a));
        }
    }
}

}  // namespace lum
