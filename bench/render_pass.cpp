// A rendering pass over a full-screen dirty region against one bare opaque
// blit of the same area, on SDL's dummy video. The pass benchmarks report the
// ratio of their time to the blit's as "vs_blit", both timed in the same loop.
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

enum SceneKind { kPainted, kPaintedWithSprites, kSampleJpeg };

// The sample title background, as the build's content step writes it.
std::wstring sampleBackground() {
    return L"std:" + platform::fromUtf8(BRINDLEMOOR_BUILD_DIR "/content/stage/gfx/splash/titleback.jpg");
}

// An opaque screen-sized picture in the screen's own format.
DriverSurface* opaqueLikeTheScreen(const DriverSurface& screen) {
    return driverCreateSurface(800, 600, screen.bitsPerPixel, screen.rMask, screen.gMask, screen.bMask, 0);
}

// The screen, a full-screen background (painted, or the sample JPEG loaded
// like any picture) and, when asked, four panels of ten sprites.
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
    xuiTexture reference{opaqueLikeTheScreen(*driverCall(&DisplayDriver::getTarget))};
    xuiDocument doc;

    explicit Scene(SceneKind kind) {
        screen.shareSurface(driverCall(&DisplayDriver::getTarget));
        paint(reference, 1);
        if (kind == kSampleJpeg) {
            background.load(sampleBackground().c_str());
        } else {
            background.create(800, 600);
            paint(background, 1);
        }
        sprite.create(64, 64);
        paint(sprite, 2);
        const bool sprites = kind == kPaintedWithSprites;

        doc.addChild(std::make_unique<Picture>(&background))->setRect(0, 0, 800, 600, true);
        for (int p = 0; sprites && p < 4; ++p) {
            auto* panel = doc.addChild(std::make_unique<xuiContainer>());
            panel->setRect(p * 200, 100, 0, 0, true);
            for (int i = 0; i < 10; ++i) {
                panel->addChild(std::make_unique<Picture>(&sprite))->setRect((i % 2) * 80, (i / 2) * 80, 64, 64, true);
            }
        }
    }
    void pass() {
        doc.invalidateAll();
        RenderContext ctx(&screen);
        xuiRenderingTraversal(ctx).traverse(&doc);
    }
    bool loaded() const { return background.getSurface() != nullptr; }
    // One opaque full-screen copy by SDL alone: the least a redraw can cost.
    void bareBlit() {
        SDL_Surface* src = reference.getSurface()->sdlSurface;
        SDL_Surface* dst = screen.getSurface()->sdlSurface;
        SDL_SetClipRect(dst, nullptr);
        SDL_Rect to = {0, 0, 0, 0};
        SDL_BlitSurface(src, nullptr, dst, &to);
    }
};

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_BareBlitFullScreen(benchmark::State& state) {
    Scene scene(kPainted);
    for (auto _ : state) {
        scene.bareBlit();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 800 * 600 * 4);
}

// Argument 0: a painted RGBA background alone; 1: with forty sprites in four
// panels; 2: the sample JPEG background.
void BM_RenderPassFullScreen(benchmark::State& state) {
    Scene scene(static_cast<SceneKind>(state.range(0)));
    if (!scene.loaded()) {
        state.SkipWithError("the sample background is not built (build the content target)");
        return;
    }
    double blit = 0, pass = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        scene.bareBlit();
        auto t1 = std::chrono::steady_clock::now();
        scene.pass();
        auto t2 = std::chrono::steady_clock::now();
        blit += seconds(t1 - t0);
        pass += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
    }
    if (blit > 0) state.counters["vs_blit"] = pass / blit;
}

BENCHMARK(BM_BareBlitFullScreen);
BENCHMARK(BM_RenderPassFullScreen)->Arg(kPainted)->Arg(kPaintedWithSprites)->Arg(kSampleJpeg)->UseManualTime();

}  // namespace
