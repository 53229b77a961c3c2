#pragma once
// Pictures painted by the tests and a target to draw them on, through the
// real tzSDL driver (no window needed: textures are software surfaces).
// Pixels are ARGB words; the target is RGB like the screen unless asked.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "driver/DisplayDriver.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"

namespace lum::canvas {

inline uint32_t* pixelAt(const xuiTexture& texture, int x, int y) {
    DriverSurface* s = texture.getSurface();
    auto* row = static_cast<unsigned char*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<uint32_t*>(row) + x;
}

inline void paint(xuiTexture& texture, const Rect& r, uint32_t argb) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) *pixelAt(texture, x, y) = argb;
    }
}

// A picture in the engine's format, fully transparent.
inline std::unique_ptr<xuiTexture> makePicture(int w, int h) {
    auto texture = std::make_unique<xuiTexture>();
    texture->create(w, h);
    paint(*texture, Rect{0, 0, w, h}, 0);
    return texture;
}

// A glyph strip: each glyph a column range {x, width} of opaque ink over the
// strip's whole height; everything else transparent.
inline std::unique_ptr<xuiTexture> makeStrip(int w, int h, const std::vector<std::pair<int, int>>& glyphs,
                                             uint32_t ink = 0xFFFFFFFF) {
    auto strip = makePicture(w, h);
    for (auto [x, width] : glyphs) paint(*strip, Rect{x, 0, width, h}, ink);
    return strip;
}

// A font over a strip, glyphs scanned.
inline std::unique_ptr<xuiFont> makeFont(xuiTexture* strip) {
    auto font = std::make_unique<xuiFont>();
    font->setStrip(strip);
    font->rebuildGlyphs();
    return font;
}

// Textured copies 1:1, as start-up leaves the driver.
inline void useStartupDrawFlags() {
    driverCall(&DisplayDriver::clearDrawFlags, 0xFFu);
    driverCall(&DisplayDriver::setDrawFlags, static_cast<uint32_t>(kDrawTextured | kDrawNoScaling));
}

class Canvas {
public:
    explicit Canvas(int w, int h, uint32_t backgroundRgb = 0, bool withAlpha = false)
        : target_(driverCreateSurface(w, h, 32, kTextureRedMask, kTextureGreenMask, kTextureBlueMask,
                                      withAlpha ? kTextureAlphaMask : 0)),
          ctx_(&target_),
          background_(backgroundRgb) {
        useStartupDrawFlags();
        paint(target_, Rect{0, 0, w, h}, backgroundRgb);
        ctx_.applyClip();
    }

    RenderContext& ctx() { return ctx_; }
    xuiTexture& target() { return target_; }
    uint32_t rgb(int x, int y) const { return *pixelAt(target_, x, y) & 0xFFFFFF; }
    int red(int x, int y) const { return static_cast<int>(rgb(x, y) >> 16); }
    int green(int x, int y) const { return static_cast<int>(rgb(x, y) >> 8 & 0xFF); }
    int blue(int x, int y) const { return static_cast<int>(rgb(x, y) & 0xFF); }
    bool inked(int x, int y) const { return rgb(x, y) != background_; }
    void clear() { paint(target_, Rect{0, 0, target_.getWidth(), target_.getHeight()}, background_); }

    // The bounding box of every pixel that is no longer the background.
    Rect inkBox() const {
        int left = target_.getWidth(), top = target_.getHeight(), right = -1, bottom = -1;
        for (int y = 0; y < target_.getHeight(); ++y) {
            for (int x = 0; x < target_.getWidth(); ++x) {
                if (!inked(x, y)) continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return Rect{};
        return Rect{left, top, right - left + 1, bottom - top + 1};
    }

    // Inked columns of one row, as runs {x, width}, left to right.
    std::vector<std::pair<int, int>> inkRuns(int y) const {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < target_.getWidth(); ++x) {
            if (!inked(x, y)) continue;
            if (!runs.empty() && runs.back().first + runs.back().second == x) {
                ++runs.back().second;
            } else {
                runs.push_back({x, 1});
            }
        }
        return runs;
    }

private:
    xuiTexture target_;
    RenderContext ctx_;
    uint32_t background_;
};

}  // namespace lum::canvas
