// Loading a large document (4,201 nodes) with the document loader, against
// Expat parsing the same bytes with empty element handlers. The loader's
// benchmark reports the ratio of the two as "vs_expat".
#include <benchmark/benchmark.h>

#include <expat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>

#include "test_support.h"
#include "Text.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "render/xuiTexture.h"
#include "xml/xuiXMLExtension.h"
#include "xml/xuiXMLParser.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kContainers = 100;
constexpr int kControlsEach = 40;

class Vocabulary : public lum::xuiXMLExtension {
public:
    Vocabulary() : xuiXMLExtension(L"") {}
    std::unique_ptr<lum::xuiNode> createNode(const std::wstring& name) override {
        if (name == L"xui") return std::make_unique<lum::xuiDocument>();
        if (name == L"container") return std::make_unique<lum::xuiContainer>();
        if (name == L"control") return std::make_unique<lum::xuiControl>();
        if (name == L"texture") return std::make_unique<lum::xuiTexture>();
        return nullptr;
    }
};

// Layout 0: each container's controls tile its 80 x 60 area side by side (a
// typical screen). Layout 1: they are stacked, each one overlapping the one
// before, which cuts the dirty region into many pieces.
std::string generateDocument(int layout) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xui id=\"bench\">\n";
    for (int c = 0; c < kContainers; ++c) {
        std::string id = std::to_string(c);
        xml += "<container id=\"panel" + id + "\" x=\"" + std::to_string(c % 10 * 80) + "\" y=\"" +
               std::to_string(c / 10 * 60) + "\" flags=\"traverse update render events\">\n";
        xml += "  <texture id=\"picture" + id + "\"/>\n";
        for (int i = 0; i < kControlsEach; ++i) {
            int x = layout == 0 ? i % 8 * 10 : i * 2, y = layout == 0 ? i / 8 * 12 : i;
            int w = layout == 0 ? 10 : 16, h = layout == 0 ? 12 : 16;
            xml += "  <control id=\"item" + id + "_" + std::to_string(i) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
                   std::to_string(y) + "\" w=\"" + std::to_string(w) + "\" h=\"" + std::to_string(h) +
                   "\" clip=\"true\"/>\n";
        }
        xml += "</container>\n";
    }
    return xml + "</xui>\n";
}

struct Fixture {
    testing_support::TempDir dir;
    std::string bytes[2] = {generateDocument(0), generateDocument(1)};
    std::wstring path[2];
    Fixture() {
        for (int layout = 0; layout < 2; ++layout) {
            std::string name = dir.file("bench" + std::to_string(layout) + ".xui");
            testing_support::writeFile(name, bytes[layout]);
            path[layout] = platform::fromUtf8(name);
        }
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}

// Reads the file and parses it, as the loader does, with handlers that do nothing.
void parseWithEmptyHandlers(const std::wstring& path) {
    std::string bytes = testing_support::readFile(platform::toUtf8(path));
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, noStart, noEnd);
    benchmark::DoNotOptimize(XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE));
    XML_ParserFree(parser);
}

double secondsOf(const std::function<void()>& work) {
    Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ExpatEmptyHandlers(benchmark::State& state) {
    Fixture& f = fixture();
    const int layout = static_cast<int>(state.range(0));
    for (auto _ : state) parseWithEmptyHandlers(f.path[layout]);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes[layout].size()));
}

void BM_LoadDocument(benchmark::State& state) {
    Fixture& f = fixture();
    const int layout = static_cast<int>(state.range(0));
    lum::xuiXMLParser parser;
    parser.registerExtension(std::make_unique<Vocabulary>());
    // The best of a few Expat runs, as the base of the ratio.
    double expat = 1e9;
    for (int i = 0; i < 5; ++i) expat = std::min(expat, secondsOf([&] { parseWithEmptyHandlers(f.path[layout]); }));

    double loading = 0;
    for (auto _ : state) {
        std::unique_ptr<lum::xuiDocument> document;
        loading += secondsOf([&] { document = parser.load(f.path[layout]); });
        state.PauseTiming();  // freeing the tree is not loading
        if (!document) state.SkipWithError("the document did not load");
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes[layout].size()));
    state.counters["nodes"] = kContainers * (kControlsEach + 2) + 1;
    state.counters["vs_expat"] = loading / double(state.iterations()) / expat;
}

BENCHMARK(BM_ExpatEmptyHandlers)->ArgName("stacked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocument)->ArgName("stacked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
