// Loading documents of about 1k, 4k and 16k nodes with the document loader,
// against Expat parsing the same bytes with empty element handlers. Both are
// timed the same way in the same loop (the file read, then the parse; the
// loader's tree is freed outside the timing), and the ratio of the two is
// reported as "vs_expat"; "ns_per_node" shows whether loading stays linear.
#include <benchmark/benchmark.h>

#include <expat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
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

constexpr int kControlsEach = 40;
constexpr int kNodesEach = kControlsEach + 2;  // the container, its texture and its controls

int containersFor(int nodes) { return std::max(1, nodes / kNodesEach); }
int nodesOf(int containers) { return containers * kNodesEach + 1; }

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
std::string generateDocument(int containers, int layout) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xui id=\"bench\">\n";
    for (int c = 0; c < containers; ++c) {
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

// One document on disk for each size and layout, written once.
struct Document {
    std::string bytes;
    std::wstring path;
};

class Documents {
public:
    const Document& get(int nodes, int layout) {
        auto key = std::make_pair(nodes, layout);
        auto found = documents_.find(key);
        if (found != documents_.end()) return found->second;
        Document document{generateDocument(containersFor(nodes), layout), {}};
        std::string name = dir_.file("bench" + std::to_string(nodes) + "_" + std::to_string(layout) + ".xui");
        testing_support::writeFile(name, document.bytes);
        document.path = platform::fromUtf8(name);
        return documents_.emplace(key, std::move(document)).first->second;
    }

private:
    testing_support::TempDir dir_;
    std::map<std::pair<int, int>, Document> documents_;
};

Documents& documents() {
    static Documents instance;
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

void BM_LoadDocument(benchmark::State& state) {
    const int layout = static_cast<int>(state.range(1));
    const Document& document = documents().get(static_cast<int>(state.range(0)), layout);
    lum::xuiXMLParser parser;
    parser.registerExtension(std::make_unique<Vocabulary>());
    double expat = 0, loading = 0;
    for (auto _ : state) {
        expat += secondsOf([&] { parseWithEmptyHandlers(document.path); });
        std::unique_ptr<lum::xuiDocument> loaded;
        double seconds = secondsOf([&] { loaded = parser.load(document.path); });
        loading += seconds;
        if (!loaded) state.SkipWithError("the document did not load");
        loaded.reset();  // freeing the tree is not loading
        state.SetIterationTime(seconds);
    }
    const int nodes = nodesOf(containersFor(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document.bytes.size()));
    state.counters["nodes"] = nodes;
    state.counters["expat_ms"] = expat / double(state.iterations()) * 1e3;
    state.counters["vs_expat"] = loading / expat;
    state.counters["ns_per_node"] = loading / double(state.iterations()) / nodes * 1e9;
}

BENCHMARK(BM_LoadDocument)
    ->ArgNames({"nodes", "stacked"})
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
