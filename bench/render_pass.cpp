// A rendering pass over a full-screen dirty region against bare blits of
// the same area, on SDL's dummy video: the blended blit the driver asks for
// ("vs_blit") and a plain opaque copy ("vs_opaque_blit"), each timed in the
// same loop as the pass. The argument is the number of sprites over the
// background, in panels of ten.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "driver/DisplayDriver.h"
#include "render/RenderContext.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "traversal/xuiRenderingTraversal.h"
#include "render/xuiTexture.h"

namespace {

using namespace lum;

// Draws a whole texture at its rect.
class Picture : public xuiControl {
public:
    explicit Picture(xuiTexture* texture) : texture_(texture) {}
    void render(RenderContext& ctx) override {
        Rect r = getRect(false);
        ctx.drawTexture(Rect{0, 0, texture_->getWidth(), texture_->getHeight()}, texture_, r.x, r.y);
    }

private:
    xuiTexture* texture_;
};

void paint(xuiTexture& texture, uint32_t seed) {
    DriverSurface* s = texture.getSurface();
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = 0xFF000000 | ((x * 7 + y * 13 + seed) & 0xFFFFFF);
    }
}

// The screen, a full-screen background and panels of ten sprites over it.
struct Scene {
    // First in, last out: every surface goes back before the driver quits.
    struct Driver {
        Driver() {
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            selectDisplayDriverTable("tzSDL");
            driverCall(&DisplayDriver::init, "");
            driverCall(&DisplayDriver::setVideoMode, 800, 600, 32, kVideoWindowed);
            driverCall(&DisplayDriver::setDrawFlags, kDrawTextured | kDrawNoScaling);
        }
        ~Driver() { driverCall(&DisplayDriver::quit); }
    } driver;
    xuiTexture screen;
    xuiTexture background;
    xuiTexture sprite;
    xuiDocument doc;

    explicit Scene(int sprites) {
        screen.shareSurface(driverCall(&DisplayDriver::getTarget));
        background.create(800, 600);
        paint(background, 1);
        sprite.create(64, 64);
        paint(sprite, 2);

        doc.addChild(std::make_unique<Picture>(&background))->setRect(0, 0, 800, 600, true);
        for (int p = 0; p * 10 < sprites; ++p) {
            auto* panel = doc.addChild(std::make_unique<xuiContainer>());
            panel->setRect((p % 4) * 200, 100 + (p / 4) * 40, 0, 0, true);
            for (int i = 0; i < 10 && p * 10 + i < sprites; ++i) {
                panel->addChild(std::make_unique<Picture>(&sprite))->setRect((i % 2) * 80, (i / 2) * 80, 64, 64, true);
            }
        }
    }
    void pass() {
        doc.invalidateAll();
        RenderContext ctx(&screen);
        xuiRenderingTraversal(ctx).traverse(&doc);
    }
    // The same pixels moved by SDL alone, the way the driver asks for them.
    void bareBlit() { blit(SDL_SRCALPHA); }
    // The cheapest full-screen redraw: a copy that blends nothing.
    void opaqueBlit() { blit(0); }

private:
    void blit(Uint32 alphaFlag) {
        SDL_Surface* src = background.getSurface()->sdlSurface;
        SDL_Surface* dst = screen.getSurface()->sdlSurface;
        SDL_SetClipRect(dst, nullptr);
        SDL_SetAlpha(src, alphaFlag, 255);
        SDL_Rect to = {0, 0, 0, 0};
        SDL_BlitSurface(src, nullptr, dst, &to);
    }
};

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_BareBlitFullScreen(benchmark::State& state) {
    Scene scene(0);
    for (auto _ : state) {
        scene.bareBlit();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 800 * 600 * 4);
}

// The argument: how many sprites lie over the background.
void BM_RenderPassFullScreen(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    double blit = 0, opaque = 0, pass = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        scene.bareBlit();
        auto t1 = std::chrono::steady_clock::now();
        scene.opaqueBlit();
        auto t2 = std::chrono::steady_clock::now();
        scene.pass();
        auto t3 = std::chrono::steady_clock::now();
        blit += seconds(t1 - t0);
        opaque += seconds(t2 - t1);
        pass += seconds(t3 - t2);
        state.SetIterationTime(seconds(t3 - t2));
    }
    if (blit > 0) state.counters["vs_blit"] = pass / blit;
    if (opaque > 0) state.counters["vs_opaque_blit"] = pass / opaque;
}

BENCHMARK(BM_BareBlitFullScreen);
BENCHMARK(BM_RenderPassFullScreen)->Arg(0)->Arg(10)->Arg(40)->Arg(160)->UseManualTime();

}  // namespace
