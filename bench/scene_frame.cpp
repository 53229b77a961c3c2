// A frame of a hidden-object scene built in code (twelve sets, the item
// list, the area and a heads-up panel) through the real application frame,
// against one full-screen blit timed in the same loop; "vs_blit" is the
// frame's time over the blit's (goal at rest: at most 0.3).
//
// BM_SceneAtRest: the list has faded in, nothing moves but the clock.
// BM_SceneFoundAnimation: a found piece pulsing and shrinking every frame
// (started again whenever it ends), with its line dimming and striking.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "driver/DisplayDriver.h"
#include "eyespy_scene.h"
#include "full_screen_blit.h"
#include "game_harness.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"

namespace {

using namespace lum;

void runScene(benchmark::State& state, bool animate) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing_support::GameHarness game(std::chrono::seconds(600));
    if (!game.started()) {
        state.SkipWithError("the application did not start: build the content first (build/game)");
        return;
    }
    {
        testing_support::EyeSpyScene scene(12);
        game.app().setMainDocument(scene.takeDocument());
        scene.list->setClock([] { return 7u; });
        scene.list->fillSlots();
        scene.area->setMode(kaEyeSpyArea::kModeWaitingForPanel);
        game.runUntil([&] { return scene.area->getMode() == kaEyeSpyArea::kModePlaying; }, 100, "the list");
        game.step(10);
        kaEyeSpyImage* piece = scene.list->getSlot(0)->getPiece(0);
        testing_support::FullScreenBlit blit(game.app().screen->sdlSurface);
        testing_support::timeAgainstBlit(
            state, blit, [&] { game.step(); },
            [&] {
                if (animate && (!piece->isFound() || piece->isDone())) {
                    piece->resetFound();
                    piece->onFound(scene.area);
                }
            });
        game.app().unbindMainDocument();
    }
}

void BM_SceneAtRest(benchmark::State& state) { runScene(state, false); }
void BM_SceneFoundAnimation(benchmark::State& state) { runScene(state, true); }

BENCHMARK(BM_SceneAtRest)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFoundAnimation)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
