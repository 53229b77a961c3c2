// Loading and binding the sample's main document (envs.mse, read from the
// built archive) by the real application, against Expat parsing the same
// bytes, read the same way, with empty element handlers. Both are timed in
// the same loop; unbinding (freeing the tree) is outside the timing. The
// ratio of the two is "vs_expat" (goal: at most 2). The load decodes every
// picture the document names; "pictures_ms" times decoding them alone, so
// what the loader and the binding add is the rest.
#include <benchmark/benchmark.h>

#include <expat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Text.h"
#include "document_yardstick.h"
#include "game_harness.h"
#include "render/xuiTexture.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "vfs/tzvfs.h"

namespace {

using namespace lum;
using testing_support::decodePictures;
using testing_support::readAndParse;
using testing_support::secondsOf;
using testing_support::textureUris;

void BM_BindMainDocument(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing_support::GameHarness game(std::chrono::seconds(600));
    kaApplication& app = game.app();
    game.stopSplashSequence();
    if (!game.started()) {
        state.SkipWithError("the game did not start: build the content first (build/game)");
        return;
    }
    app.loadResources();  // the strings the document refers to
    if (app.getMainDocument() == nullptr) {
        state.SkipWithError("no main document in the archive");
        return;
    }
    const std::vector<std::wstring> uris = textureUris(L"envs.mse");
    const int dialogs = static_cast<int>(app.getDialogs().size());
    app.unbindMainDocument();

    double expat = 0, binding = 0, pictures = 0, bindingAlone = 0;
    for (auto _ : state) {
        expat += secondsOf([] { readAndParse(L"envs.mse"); });
        const double seconds = secondsOf([&] { app.bindMainDocument(L"envs.mse"); });
        binding += seconds;
        if (app.getMainDocument() == nullptr) state.SkipWithError("the main document did not load");
        app.unbindMainDocument();
        // The same again in two steps, for the binding's own share.
        std::unique_ptr<xuiDocument> loaded = app.loadDocument(L"envs.mse");
        bindingAlone += secondsOf([&] { app.setMainDocument(std::move(loaded)); });
        app.unbindMainDocument();
        pictures += decodePictures(uris);
        state.SetIterationTime(seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["expat_ms"] = expat / n * 1e3;
    state.counters["pictures_ms"] = pictures / n * 1e3;
    state.counters["vs_expat"] = binding / expat;
    state.counters["binding_ms"] = bindingAlone / n * 1e3;
    state.counters["vs_expat_without_pictures"] = (binding - pictures) / expat;
    state.counters["dialogs"] = dialogs;
    state.counters["pictures"] = static_cast<double>(uris.size());
}
BENCHMARK(BM_BindMainDocument)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
