#include "driver/SurfaceBlend.h"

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

// v / 255, rounded, for v up to 255 * 255.
uint32_t divide255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// Source over destination; an opaque destination (no alpha channel) stays opaque.
inline Rgba over(Rgba s, Rgba d, bool destinationHasAlpha) {
    if (!destinationHasAlpha) {
        auto mix = [&](uint32_t sc, uint32_t dc) {
            return divide255(sc * s.a + dc * (255 - s.a));
        };
        return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255};
    }
    uint32_t dw = divide255(d.a * (255 - s.a));
    uint32_t outA = s.a + dw;
    if (outA == 0) return {0, 0, 0, 0};
    auto mix = [&](uint32_t sc, uint32_t dc) { return (sc * s.a + dc * dw + outA / 2) / outA; };
    return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), outA};
}

// The channels of a 32-bit format with 8 bits each.
struct Format32 {
    uint32_t rShift, gShift, bShift, aShift, aMask, colourMask;
    static bool fits(const SDL_PixelFormat* f) {
        return f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && (!f->Amask || f->Aloss == 0);
    }
    explicit Format32(const SDL_PixelFormat* f)
        : rShift(f->Rshift), gShift(f->Gshift), bShift(f->Bshift), aShift(f->Ashift), aMask(f->Amask),
          colourMask(f->Rmask | f->Gmask | f->Bmask | f->Amask) {}
    Rgba decode(uint32_t v) const {
        return {(v >> rShift) & 0xFF, (v >> gShift) & 0xFF, (v >> bShift) & 0xFF, aMask ? (v >> aShift) & 0xFF : 255u};
    }
    uint32_t encode(Rgba c, uint32_t old) const {
        uint32_t v = c.r << rShift | c.g << gShift | c.b << bShift;
        if (aMask) v |= c.a << aShift;
        return v | (old & ~colourMask);
    }
};

// Both formats keep red, green and blue at bits 16, 8 and 0 (xRGB, ARGB).
bool sameRgbLayout(const Format32& a, const Format32& b) {
    return a.rShift == 16 && a.gShift == 8 && a.bShift == 0 && b.rShift == 16 && b.gShift == 8 && b.bShift == 0;
}

// Source over an opaque xRGB target, red and blue mixed together in one word.
void blendRowOverOpaque(const uint32_t* sp, uint32_t* dp, int w, const Format32& sf, uint32_t alpha) {
    for (int col = 0; col < w; ++col) {
        uint32_t s = sp[col];
        uint32_t a = divide255((sf.aMask ? (s >> sf.aShift) & 0xFF : 255u) * alpha);
        if (a == 0) continue;
        uint32_t d = dp[col], ia = 255 - a;
        uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * ia + 0x800080;
        rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        uint32_t g = (s & 0x00FF00) * a + (d & 0x00FF00) * ia + 0x008000;
        g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
        dp[col] = rb | g | (d & 0xFF000000);
    }
}

void blendRow32(const uint32_t* sp, uint32_t* dp, int w, const Format32& sf, const Format32& df, uint32_t alpha) {
    const bool destinationHasAlpha = df.aMask != 0;
    for (int col = 0; col < w; ++col) {
        Rgba s = sf.decode(sp[col]);
        s.a = divide255(s.a * alpha);
        if (s.a == 0) continue;
        dp[col] = df.encode(over(s, df.decode(dp[col]), destinationHasAlpha), dp[col]);
    }
}

// The common case, 8-bit channels in 32-bit words on both sides.
void blendRows32(const uint8_t* srcRow, int srcPitch, uint8_t* dstRow, int dstPitch, int w, int h,
                 const Format32& sf, const Format32& df, uint8_t alpha) {
    const bool overOpaque = !df.aMask && sameRgbLayout(sf, df);
    for (int row = 0; row < h; ++row, srcRow += srcPitch, dstRow += dstPitch) {
        const auto* sp = reinterpret_cast<const uint32_t*>(srcRow);
        auto* dp = reinterpret_cast<uint32_t*>(dstRow);
        if (overOpaque)
            blendRowOverOpaque(sp, dp, w, sf, alpha);
        else
            blendRow32(sp, dp, w, sf, df, alpha);
    }
}

struct Lock {
    SDL_Surface* surface;
    bool ok;
    explicit Lock(SDL_Surface* s) : surface(s), ok(!SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0) {}
    ~Lock() {
        if (ok && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
};

}  // namespace

bool needsOwnBlend(const SDL_Surface* src, const SDL_Surface* dst, uint8_t alpha) {
    return dst->format->Amask != 0 || (src->format->Amask != 0 && alpha != 255);
}

void blendSurface(SDL_Surface* src, SDL_Rect sourceRect, SDL_Surface* dst, int x, int y, uint8_t alpha) {
    // Clip the source rectangle to the source, then the destination to the clip.
    int sx = sourceRect.x, sy = sourceRect.y, w = sourceRect.w, h = sourceRect.h;
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    w = std::min(w, src->w - sx);
    h = std::min(h, src->h - sy);
    const SDL_Rect& clip = dst->clip_rect;
    if (x < clip.x) { int d = clip.x - x; sx += d; w -= d; x = clip.x; }
    if (y < clip.y) { int d = clip.y - y; sy += d; h -= d; y = clip.y; }
    w = std::min(w, clip.x + clip.w - x);
    h = std::min(h, clip.y + clip.h - y);
    if (w <= 0 || h <= 0) return;

    Lock srcLock(src), dstLock(dst);
    if (!srcLock.ok || !dstLock.ok) return;
    const SDL_PixelFormat* sf = src->format;
    const SDL_PixelFormat* df = dst->format;
    const int sb = sf->BytesPerPixel, db = df->BytesPerPixel;
    const uint8_t* srcStart = static_cast<const uint8_t*>(src->pixels) + sy * src->pitch + sx * sb;
    uint8_t* dstStart = static_cast<uint8_t*>(dst->pixels) + y * dst->pitch + x * db;
    if (Format32::fits(sf) && Format32::fits(df)) {
        blendRows32(srcStart, src->pitch, dstStart, dst->pitch, w, h, Format32(sf), Format32(df), alpha);
        return;
    }
    const bool destinationHasAlpha = df->Amask != 0;
    for (int row = 0; row < h; ++row) {
        const uint8_t* sp = srcStart + row * src->pitch;
        uint8_t* dp = dstStart + row * dst->pitch;
        for (int col = 0; col < w; ++col, sp += sb, dp += db) {
            Rgba s = decode(sf, readPixel(sp, sb));
            s.a = divide255(s.a * alpha);
            if (s.a == 0) continue;  // leaves the target as it is
            Rgba d = decode(df, readPixel(dp, db));
            Rgba o = over(s, d, destinationHasAlpha);
            writePixel(dp, db, SDL_MapRGBA(const_cast<SDL_PixelFormat*>(df), o.r, o.g, o.b, o.a));
        }
    }
}

}  // namespace lum
