/*
 * Gives driver tests a running driver, surfaces they own and a way to read back what was drawn. A
 * test builds a surface with makeSurface, paints it with fill or setPixel straight through SDL,
 * draws with primitives sent through the driver table, and checks single pixels with pixelIs. The
 * painting and reading helpers bypass the driver, so they can serve as an independent check on it.
 * SdlDriverTest must have started the driver before a surface is made, and surfaces must be
 * released before it quits.
 */
#pragma once
// The real tzSDL driver on SDL's dummy video driver, with surfaces owned by
// the test and pixels read back.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <memory>

#include "driver/DisplayDriver.h"

namespace driver_test {

// Channel masks for 32-bit pixels: alpha in the top byte, then red, green and blue, so opaque red
// is 0xFFFF0000.
constexpr uint32_t kR = 0x00FF0000, kG = 0x0000FF00, kB = 0x000000FF, kA = 0xFF000000;

// Frees through the driver table, so the table must still be the one that made the surface. Locals
// of a test body are destroyed before TearDown, which keeps that order.
struct SurfaceFree {
    void operator()(lum::DriverSurface* s) const { lum::driverCall(&lum::DisplayDriver::freeSurface, s); }
};
using SurfacePtr = std::unique_ptr<lum::DriverSurface, SurfaceFree>;

struct Rgba {
    int r, g, b, a;
};

// Without alpha the mask is 0, and SDL then reports 255 as the alpha of every pixel read back.
inline SurfacePtr makeSurface(int w, int h, bool alpha) {
    return SurfacePtr(lum::driverCreateSurface(w, h, 32, kR, kG, kB, alpha ? kA : 0));
}

// SDL_FillRect stores the mapped value without blending, so the given alpha itself lands in the
// surface.
inline void fill(lum::DriverSurface* s, Rgba c) {
    SDL_FillRect(s->sdlSurface, nullptr, SDL_MapRGBA(s->sdlSurface->format, c.r, c.g, c.b, c.a));
}

inline void setPixel(lum::DriverSurface* s, int x, int y, Rgba c) {
    SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
    SDL_FillRect(s->sdlSurface, &r, SDL_MapRGBA(s->sdlSurface->format, c.r, c.g, c.b, c.a));
}

// The pitch is in bytes and may exceed w * 4, so the row is found on a byte pointer before
// indexing by pixel. The surface must have 32 bits per pixel and (x, y) must lie inside it.
inline uint32_t rawPixel(const lum::DriverSurface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->sdlSurface->pixels) + y * s->sdlSurface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

inline Rgba pixel(const lum::DriverSurface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(rawPixel(s, x, y), s->sdlSurface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// The tolerance is inclusive and applies to each channel separately: with 2, a red of 126 matches
// 128 but 125 does not.
inline bool near(Rgba p, Rgba q, int tolerance = 2) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance &&
           std::abs(p.a - q.a) <= tolerance;
}

inline ::testing::AssertionResult pixelIs(const lum::DriverSurface* s, int x, int y, Rgba want, int tolerance = 2) {
    Rgba got = pixel(s, x, y);
    if (near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << ","
                                         << got.b << "," << got.a << "; want " << want.r << "," << want.g << ","
                                         << want.b << "," << want.a;
}

// Only the first vertex gets the colour; v[0] and v[1] are opposite corners.
inline lum::DriverPrimitive rectangle(float x0, float y0, float x1, float y1, uint32_t colour = 0) {
    lum::DriverPrimitive p;
    p.kind = lum::kPrimitiveRectangle;
    p.v[0].x = x0;
    p.v[0].y = y0;
    p.v[1].x = x1;
    p.v[1].y = y1;
    p.v[0].colour = colour;
    return p;
}

// A textured rectangle copying the source rectangle (u, v, w, h) to (x, y) at
// its own size, as the render context asks for it.
inline lum::DriverPrimitive copy(int u, int v, int w, int h, int x, int y) {
    // For example, copy(8, 0, 16, 16, 10, 20) draws from (10, 20) to (26, 36) with texture corners
    // (8, 0) and (24, 16).
    lum::DriverPrimitive p = rectangle(x, y, x + w, y + h);
    p.v[0].u = u;
    p.v[0].v = v;
    p.v[1].u = u + w;
    p.v[1].v = v + h;
    return p;
}

// The driver started on the dummy video driver, with a small window open.
class SdlDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first, since the calls below go through the selected table.
        ASSERT_TRUE(lum::selectDisplayDriverTable("tzSDL"));
        lum::driverCall(&lum::DisplayDriver::setModeCallback, nullptr, nullptr);
        lum::driverCall(&lum::DisplayDriver::setIconCallback, nullptr, nullptr);
        ASSERT_TRUE(lum::driverCall(&lum::DisplayDriver::init, ""));
        screen = lum::driverCall(&lum::DisplayDriver::setVideoMode, 64, 48, 32, int(lum::kVideoWindowed));
        ASSERT_NE(screen, nullptr);
        lum::driverSetTarget(nullptr);
        lum::driverCall(&lum::DisplayDriver::setTexture, nullptr);
    }
    void TearDown() override {
        // Clears every flag while the driver is still running, so none carries over into the next
        // test.
        lum::driverCall(&lum::DisplayDriver::clearDrawFlags, 0xFFFFFFFFu);
        lum::driverCall(&lum::DisplayDriver::quit);
    }

    static void draw(const lum::DriverPrimitive& p) { lum::driverCall(&lum::DisplayDriver::drawPrimitive, &p); }
    // Clears before setting, so exactly the given flags are on, whatever an earlier call left.
    static void flags(uint32_t set) {
        lum::driverCall(&lum::DisplayDriver::clearDrawFlags, 0xFFFFFFFFu);
        lum::driverCall(&lum::DisplayDriver::setDrawFlags, set);
    }

    lum::DriverScreen* screen = nullptr;
};

}  // namespace driver_test
