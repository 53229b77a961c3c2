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
#include "game_harness.h"
#include "render/xuiTexture.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "vfs/tzvfs.h"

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

void readAndParse(const std::wstring& name) {
    VfsStreamPtr stream(vfsOpen(name));
    const std::vector<unsigned char> bytes = vfsReadAll(stream.get());
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, noStart, noEnd);
    benchmark::DoNotOptimize(
        XML_Parse(parser, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), XML_TRUE));
    XML_ParserFree(parser);
}

// The uri of every texture element of the document.
std::vector<std::wstring> textureUris(const std::wstring& name) {
    VfsStreamPtr stream(vfsOpen(name));
    const std::vector<unsigned char> bytes = vfsReadAll(stream.get());
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::wstring> uris;
    for (size_t at = text.find("<texture "); at != std::string::npos; at = text.find("<texture ", at + 1)) {
        const size_t end = text.find('>', at);
        const size_t uri = text.find(" uri=\"", at);
        if (uri == std::string::npos || uri > end) continue;
        const size_t from = uri + 6;
        uris.push_back(platform::fromUtf8(text.substr(from, text.find('"', from) - from)));
    }
    return uris;
}

// The document's picture files, each decoded once.
double decodePictures(const std::vector<std::wstring>& uris) {
    return secondsOf([&] {
        for (const std::wstring& uri : uris) {
            xuiTexture texture;
            texture.load(uri.c_str());
        }
    });
}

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
