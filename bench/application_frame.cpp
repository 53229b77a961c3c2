// The application's frame and its pixel-exact picking, on SDL's dummy video.
//
// BM_ApplicationFrame: the real application started by the game harness on
// the built sample archive, the engine gallery as its main document (a few
// animated images, so each frame redraws dirty rectangles only), one tick
// against one full-screen blit timed in the same loop; "vs_blit" is the
// frame's time over the blit's (goal: at most 0.3).
// BM_Picking: kaPickingTraversal over a 500-node tree, at a point where no
// picture is opaque, so every node is tried.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "controls/xuiImage.h"
#include "driver/DisplayDriver.h"
#include "full_screen_blit.h"
#include "game_harness.h"
#include "render/xuiTexture.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "widgets/kaPickingTraversal.h"

namespace {

using namespace lum;

void BM_ApplicationFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing_support::GameHarness game(std::chrono::seconds(600));
    std::unique_ptr<xuiDocument> gallery = game.started() ? game.loadDocument(L"gallery.xui") : nullptr;
    if (!gallery) {
        state.SkipWithError("no gallery: build the content first (build/game)");
        return;
    }
    game.app().setMainDocument(std::move(gallery));
    game.step(40);  // the whole screen once, then past the lantern's single shot
    testing_support::FullScreenBlit blit(game.app().screen->sdlSurface);
    testing_support::timeAgainstBlit(
        state, blit, [&] { game.step(); }, [] {});
}
BENCHMARK(BM_ApplicationFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 25 containers of 20 images, each image's picture see-through where picked.
void BM_Picking(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    selectDisplayDriverTable("tzSDL");
    driverCall(&DisplayDriver::init, "");
    {
        xuiTexture picture;
        picture.create(40, 40);  // blank: alpha 0 everywhere
        xuiDocument root;
        int nodes = 0;
        for (int c = 0; c < 25; ++c) {
            auto container = std::make_unique<xuiContainer>();
            container->setAutoGeometry(false, false, false, false);
            container->setRect(0, 0, 800, 600, false);
            for (int i = 0; i < 19; ++i) {
                auto image = std::make_unique<xuiImage>();
                image->setTexture(&picture);
                image->setRect(300 + i, 200 + c, 40, 40, true);
                container->addChild(std::move(image));
            }
            root.addChild(std::move(container));
            nodes += 20;
        }
        kaPickingTraversal picking;
        for (auto _ : state) benchmark::DoNotOptimize(picking.pick(&root, 320, 230, -1));
        state.counters["nodes"] = nodes;
    }
    driverCall(&DisplayDriver::quit);
}
BENCHMARK(BM_Picking)->Unit(benchmark::kMicrosecond);

}  // namespace
