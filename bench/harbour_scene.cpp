// The harbour scene of the sample archive through the real application.
//
// BM_HarbourLoad: loadEyeSpyScene (its strings, its document, its pictures)
// against Expat parsing the same document with empty handlers, both timed in
// the same loop; "vs_expat" is the load without its pictures over the parse
// (goal: at most 2), and "pictures_ms" the decoding of the scene's pictures,
// timed apart by loading each of them on its own. "strings_ms" and
// "document_ms" time the strings section and the bare document load alone.
//
// BM_HarbourAtRest: a frame of the scene once its lines are in, nothing moving
// but the clock, against one full-screen blit; "vs_blit" (goal: at most 0.3).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Text.h"
#include "application/kaPlayerProfile.h"
#include "document_yardstick.h"
#include "full_screen_blit.h"
#include "game_harness.h"
#include "scenes/kaEyeSpyArea.h"
#include "factory/kaXMLExtension.h"
#include "xml/xmlStringParser.h"
#include "xml/xmlStringTable.h"
#include "xml/xuiXMLParser.h"

namespace {

using namespace lum;
using testing_support::decodePictures;
using testing_support::readAndParse;
using testing_support::secondsOf;
using testing_support::textureUris;

// SDL's dummy drivers, chosen before the game starts.
struct DummyDrivers {
    DummyDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

// The game started on the sample archive with its main document bound and a player.
struct Stage {
    Stage() {
        if (!game.started()) return;
        game.stopSplashSequence();
        game.app().loadResources();
        profile.isfirsttimeeyespy = false;
        profile.isfirsttimehintsak = false;
        game.app().setCurrentProfile(&profile);
        game.app().setSceneName(L"harbour");
    }
    ~Stage() { game.app().setCurrentProfile(nullptr); }
    bool ready() { return game.started() && game.app().getEyeSpyArea() != nullptr; }

    DummyDrivers drivers;
    kaPlayerProfile profile;
    testing_support::GameHarness game{std::chrono::seconds(600)};
};

void BM_HarbourLoad(benchmark::State& state) {
    Stage stage;
    if (!stage.ready()) {
        state.SkipWithError("the application did not start: build the content first (build/game)");
        return;
    }
    kaApplication& app = stage.game.app();
    const std::vector<std::wstring> pictures = textureUris(L"scene_harbour.msl");
    double load = 0, parse = 0, decode = 0, strings = 0, document = 0;
    for (auto _ : state) {
        strings += secondsOf([] {
            xmlStringTable table;
            xmlStringParser(table).load(L"scene_harbour", L"scene_harbour.xml");
        });
        document += secondsOf([] {
            xuiXMLParser parser;
            registerGameVocabulary(parser);
            benchmark::DoNotOptimize(parser.load(L"scene_harbour.msl"));
        });
        const double loaded = secondsOf([&] { benchmark::DoNotOptimize(app.loadEyeSpyScene(L"harbour")); });
        const double parsed = secondsOf([] { readAndParse(L"scene_harbour.msl"); });
        const double decoded = decodePictures(pictures);
        state.SetIterationTime(loaded);
        load += loaded;
        parse += parsed;
        decode += decoded;
        state.PauseTiming();
        app.loadEyeSpyScene(L"");
        state.ResumeTiming();
    }
    // The pictures dominate; what is left is small next to their noise.
    if (parse > 0) state.counters["vs_expat"] = std::max(load - decode, 0.0) / parse;
    const double n = static_cast<double>(state.iterations());
    state.counters["pictures_ms"] = decode * 1000.0 / n;
    state.counters["strings_ms"] = strings * 1000.0 / n;
    state.counters["document_ms"] = document * 1000.0 / n;
    state.counters["load_ms"] = load * 1000.0 / n;
    state.counters["expat_ms"] = parse * 1000.0 / n;
}

void BM_HarbourAtRest(benchmark::State& state) {
    Stage stage;
    if (!stage.ready()) {
        state.SkipWithError("the application did not start: build the content first (build/game)");
        return;
    }
    kaApplication& app = stage.game.app();
    kaEyeSpyArea* area = app.getEyeSpyArea();
    app.loadEyeSpyScene(L"harbour");
    app.switchPage(3);
    app.fadeInScreen(8, 0.5f, false);
    stage.game.runUntil([area] { return area->getMode() == kaEyeSpyArea::kModePlaying; }, 200, "the lines");
    stage.game.step(25);
    testing_support::FullScreenBlit blit(app.screen->sdlSurface);
    testing_support::timeAgainstBlit(
        state, blit, [&] { stage.game.step(); }, [] {});
    app.loadEyeSpyScene(L"");
}

BENCHMARK(BM_HarbourLoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarbourAtRest)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
