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

#include <expat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "Text.h"
#include "application/kaPlayerProfile.h"
#include "full_screen_blit.h"
#include "game_harness.h"
#include "render/xuiTexture.h"
#include "scenes/kaEyeSpyArea.h"
#include "factory/kaXMLExtension.h"
#include "test_support.h"
#include "xml/xmlStringParser.h"
#include "xml/xmlStringTable.h"
#include "xml/xuiXMLParser.h"

namespace {

using namespace lum;
using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}

void parseWithEmptyHandlers(const std::string& bytes) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, noStart, noEnd);
    benchmark::DoNotOptimize(XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE));
    XML_ParserFree(parser);
}

// The picture names the document's textures use, once each.
std::vector<std::wstring> picturesOf(const std::string& document) {
    std::vector<std::wstring> uris;
    const std::regex uri("uri=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(document.begin(), document.end(), uri); it != std::sregex_iterator(); ++it)
        uris.push_back(platform::fromUtf8((*it)[1].str()));
    return uris;
}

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
    const std::string bytes = testing_support::readFile(testing_support::sampleContentFolder() + "/scene_harbour.msl");
    const std::vector<std::wstring> pictures = picturesOf(bytes);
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
        const double parsed = secondsOf([&] { parseWithEmptyHandlers(bytes); });
        const double decoded = secondsOf([&] {
            for (const std::wstring& uri : pictures) {
                xuiTexture texture;
                texture.load(uri.c_str());
            }
        });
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
