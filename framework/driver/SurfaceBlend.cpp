#include "driver/SurfaceBlend.h"

#include <algorithm>
#include <vector>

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

// Source over destination; an opaque destination (no alpha channel) stays
// opaque. Where nothing is left (both transparent) the destination stays.
inline Rgba over(Rgba s, Rgba d, bool destinationHasAlpha) {
    if (!destinationHasAlpha) {
        auto mix = [&](uint32_t sc, uint32_t dc) { return divide255(sc * s.a + dc * (255 - s.a)); };
        return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255};
    }
    uint32_t dw = divide255(d.a * (255 - s.a));
    uint32_t outA = s.a + dw;
    if (outA == 0) return d;
    auto mix = [&](uint32_t sc, uint32_t dc) { return (sc * s.a + dc * dw + outA / 2) / outA; };
    return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), outA};
}

// What a source pixel value contributes: its alpha (255 without an alpha
// channel) scaled by the surface alpha, and nothing at all where it matches
// the colour key. Branch-free, so the row loops vectorise.
struct SourceAlpha {
    uint32_t aMask, aShift, opaque, alpha, keyMask, key;
    SourceAlpha(const SDL_Surface* src, uint8_t surfaceAlpha)
        : aMask(src->format->Amask),
          aShift(src->format->Ashift),
          opaque(aMask ? 0 : 255),
          alpha(surfaceAlpha),
          keyMask(0),
          key(1) {  // (v & 0) never equals 1: no key
        if (src->flags & SDL_SRCCOLORKEY) {
            keyMask = ~aMask;  // SDL matches the key on the colour bits only
            key = src->format->colorkey & keyMask;
        }
    }
    // channelAlpha: the pixel's own alpha, 0-255.
    uint32_t scaled(uint32_t v, uint32_t channelAlpha) const {
        uint32_t a = divide255(channelAlpha * alpha);
        return (v & keyMask) == key ? 0 : a;
    }
    // For an 8-bit alpha channel (or none).
    uint32_t of(uint32_t v) const { return scaled(v, ((v & aMask) >> aShift) | opaque); }
};

// The channels of a 32-bit format with 8 bits each.
struct Format32 {
    uint32_t rShift, gShift, bShift, aShift, aMask, colourMask;
    static bool fits(const SDL_PixelFormat* f) {
        return f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && (!f->Amask || f->Aloss == 0);
    }
    explicit Format32(const SDL_PixelFormat* f)
        : rShift(f->Rshift),
          gShift(f->Gshift),
          bShift(f->Bshift),
          aShift(f->Ashift),
          aMask(f->Amask),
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

// Source over an opaque xRGB target, in two loops the compiler vectorises:
// each pixel's alpha spread over its three colour bytes (the fourth gets 0,
// so it keeps the target's), then every byte mixed on its own in 16 bits.
// A pixel that contributes nothing mixes back to the target exactly.
void blendRowOverOpaque(const uint32_t* __restrict sp, uint32_t* __restrict dp, int w, const SourceAlpha& source,
                        uint32_t* __restrict alphas) {
    for (int col = 0; col < w; ++col) alphas[col] = source.of(sp[col]) * 0x010101u;
    const auto* s = reinterpret_cast<const uint8_t*>(sp);
    const auto* a = reinterpret_cast<const uint8_t*>(alphas);
    auto* d = reinterpret_cast<uint8_t*>(dp);
    for (int i = 0; i < w * 4; ++i) {
        const uint16_t v = static_cast<uint16_t>(s[i] * a[i] + d[i] * (255 - a[i]) + 128);
        d[i] = static_cast<uint8_t>((v + (v >> 8)) >> 8);
    }
}

void blendRow32(const uint32_t* sp, uint32_t* dp, int w, const SourceAlpha& source, const Format32& sf,
                const Format32& df) {
    const bool destinationHasAlpha = df.aMask != 0;
    for (int col = 0; col < w; ++col) {
        Rgba s = sf.decode(sp[col]);
        s.a = source.of(sp[col]);
        dp[col] = df.encode(over(s, df.decode(dp[col]), destinationHasAlpha), dp[col]);
    }
}

// The common case, 8-bit channels in 32-bit words on both sides.
void blendRows32(const uint8_t* srcRow, int srcPitch, uint8_t* dstRow, int dstPitch, int w, int h,
                 const SourceAlpha& source, const Format32& sf, const Format32& df) {
    const bool overOpaque = !df.aMask && sameRgbLayout(sf, df);
    std::vector<uint32_t> alphas(overOpaque ? static_cast<size_t>(w) : 0);
    for (int row = 0; row < h; ++row, srcRow += srcPitch, dstRow += dstPitch) {
        const auto* sp = reinterpret_cast<const uint32_t*>(srcRow);
        auto* dp = reinterpret_cast<uint32_t*>(dstRow);
        if (overOpaque)
            blendRowOverOpaque(sp, dp, w, source, alphas.data());
        else
            blendRow32(sp, dp, w, source, sf, df);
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
    if (sx < 0) {
        w += sx;
        x -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        y -= sy;
        sy = 0;
    }
    w = std::min(w, src->w - sx);
    h = std::min(h, src->h - sy);
    const SDL_Rect& clip = dst->clip_rect;
    if (x < clip.x) {
        int d = clip.x - x;
        sx += d;
        w -= d;
        x = clip.x;
    }
    if (y < clip.y) {
        int d = clip.y - y;
        sy += d;
        h -= d;
        y = clip.y;
    }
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
    const SourceAlpha source(src, alpha);
    if (Format32::fits(sf) && Format32::fits(df)) {
        blendRows32(srcStart, src->pitch, dstStart, dst->pitch, w, h, source, Format32(sf), Format32(df));
        return;
    }
    const bool destinationHasAlpha = df->Amask != 0;
    for (int row = 0; row < h; ++row) {
        const uint8_t* sp = srcStart + row * src->pitch;
        uint8_t* dp = dstStart + row * dst->pitch;
        for (int col = 0; col < w; ++col, sp += sb, dp += db) {
            const uint32_t value = readPixel(sp, sb);
            Rgba s = decode(sf, value);
            s.a = source.scaled(value, s.a);
            if (s.a == 0) continue;  // leaves the target as it is
            Rgba d = decode(df, readPixel(dp, db));
            Rgba o = over(s, d, destinationHasAlpha);
            writePixel(dp, db, SDL_MapRGBA(const_cast<SDL_PixelFormat*>(df), o.r, o.g, o.b, o.a));
        }
    }
}

}  // namespace lum
