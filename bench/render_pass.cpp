// A rendering pass over a full-screen dirty region against bare blits of
// the same area, on SDL's dummy video: the blended blit the driver asks for
// ("vs_blit") and a plain opaque copy ("vs_opaque_blit"), each timed in the
// same loop as the pass. The argument is the number of sprites over the
// background, in panels of ten. A last case redraws the sample's JPEG title
// background, loaded like any picture, against one opaque blit of a surface
// in the screen's own format.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "driver/DisplayDriver.h"
#include "render/RenderContext.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "traversal/xuiRenderingTraversal.h"
#include "render/xuiTexture.h"
#include "Text.h"
#include "vfs/tzvfs.h"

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

// The sample title background, as the build's content step writes it.
std::wstring sampleBackground() {
    return L"std:" + platform::fromUtf8(BRINDLEMOOR_BUILD_DIR "/content/stage/gfx/splash/titleback.jpg");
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
            vfsAddMount(vfsCreateDiskMount(L"std"));
        }
        ~Driver() {
            vfsUnmount(L"std");
            driverCall(&DisplayDriver::quit);
        }
    } driver;
    xuiTexture screen;
    xuiTexture background;
    xuiTexture sprite;
    xuiDocument doc;

    // sprites < 0: the sample JPEG background alone.
    explicit Scene(int sprites) {
        screen.shareSurface(driverCall(&DisplayDriver::getTarget));
        if (sprites < 0) {
            background.load(sampleBackground().c_str());
        } else {
            background.create(800, 600);
            paint(background, 1);
        }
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
    bool loaded() const { return background.getSurface() != nullptr; }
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

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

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

// The real JPEG background against one opaque blit of an 800 x 600 surface
// in the screen's format: the least a full-screen redraw can cost.
void BM_SampleBackgroundFullScreen(benchmark::State& state) {
    Scene scene(-1);
    if (!scene.loaded()) {
        state.SkipWithError("the sample background is not built (build the content target)");
        return;
    }
    const DriverSurface* target = driverCall(&DisplayDriver::getTarget);
    xuiTexture reference(
        driverCreateSurface(800, 600, target->bitsPerPixel, target->rMask, target->gMask, target->bMask, 0));
    paint(reference, 1);
    SDL_Surface* src = reference.getSurface()->sdlSurface;
    SDL_Surface* dst = scene.screen.getSurface()->sdlSurface;
    double opaque = 0, pass = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        SDL_SetClipRect(dst, nullptr);
        SDL_Rect to = {0, 0, 0, 0};
        SDL_BlitSurface(src, nullptr, dst, &to);
        auto t1 = std::chrono::steady_clock::now();
        scene.pass();
        auto t2 = std::chrono::steady_clock::now();
        opaque += seconds(t1 - t0);
        pass += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
    }
    if (opaque > 0) state.counters["vs_blit"] = pass / opaque;
}

BENCHMARK(BM_BareBlitFullScreen);
BENCHMARK(BM_SampleBackgroundFullScreen)->UseManualTime();
BENCHMARK(BM_RenderPassFullScreen)->Arg(0)->Arg(10)->Arg(40)->Arg(160)->UseManualTime();

}  // namespace
