// A full-screen textured copy and a blended copy through the driver's
// drawPrimitive, each against a bare SDL_BlitSurface of the same pixels, so
// the driver's overhead reads as the ratio of the pairs.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include "driver/DisplayDriver.h"

namespace {

using namespace lum;

constexpr int kW = 800, kH = 600;

struct Scene {
    DriverSurface* target;
    DriverSurface* texture;

    // An opaque screen-sized picture (or one with an alpha channel) over a
    // screen-like target without alpha.
    Scene(bool textureAlpha, uint8_t surfaceAlpha) {
        selectDisplayDriverTable("tzSDL");
        target = driverCreateSurface(kW, kH, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        texture = driverCreateSurface(kW, kH, 32, 0xFF0000, 0xFF00, 0xFF, textureAlpha ? 0xFF000000 : 0);
        auto* pixels = static_cast<uint32_t*>(texture->pixels);
        for (int i = 0; i < kW * kH; ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        if (textureAlpha) SDL_SetAlpha(texture->sdlSurface, SDL_SRCALPHA, 255);
        texture->alpha = surfaceAlpha;
    }
    ~Scene() {
        driverCall(&DisplayDriver::clearDrawFlags, 0xFFFFFFFFu);
        driverCall(&DisplayDriver::setTexture, nullptr);
        driverSetTarget(nullptr);
        driverCall(&DisplayDriver::freeSurface, texture);
        driverCall(&DisplayDriver::freeSurface, target);
    }

    void drawThroughTheDriver(benchmark::State& state) {
        driverSetTarget(target);
        driverCall(&DisplayDriver::setTexture, texture);
        driverCall(&DisplayDriver::setDrawFlags, kDrawTextured | kDrawNoScaling | kDrawBlendAlpha);
        DriverPrimitive p;
        p.kind = kPrimitiveRectangle;
        p.v[1].x = p.v[1].u = kW;
        p.v[1].y = p.v[1].v = kH;
        for (auto _ : state) {
            driverCall(&DisplayDriver::drawPrimitive, &p);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kW * kH);
    }

    void blitWithSdl(benchmark::State& state) {
        for (auto _ : state) {
            SDL_Rect destination = {0, 0, 0, 0};
            SDL_BlitSurface(texture->sdlSurface, nullptr, target->sdlSurface, &destination);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kW * kH);
    }
};

// The picture of every frame: opaque, alpha 255.
void BM_TexturedCopy_Driver(benchmark::State& state) { Scene(false, 255).drawThroughTheDriver(state); }
void BM_TexturedCopy_SdlBlit(benchmark::State& state) { Scene(false, 255).blitWithSdl(state); }

// A fade: an image with its own alpha channel at surface alpha 128, which the
// driver blends itself; SDL's blit shows the image unfaded.
void BM_BlendedCopy_Driver(benchmark::State& state) { Scene(true, 128).drawThroughTheDriver(state); }
void BM_BlendedCopy_SdlBlit(benchmark::State& state) { Scene(true, 128).blitWithSdl(state); }

}  // namespace

BENCHMARK(BM_TexturedCopy_Driver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TexturedCopy_SdlBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlendedCopy_Driver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlendedCopy_SdlBlit)->Unit(benchmark::kMicrosecond);
