// The content checker on documents of growing size and depth: parsing and
// every document rule, over an in-memory content source. The time per byte
// should stay flat as a document grows wider (Flat) or deeper (Deep).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "Content.h"
#include "DocumentCheck.h"
#include "Picture.h"
#include "XmlTree.h"

namespace {

class MemorySource : public contentcheck::ContentSource {
public:
    void add(const std::string& name, std::vector<uint8_t> bytes) { entries_[name] = std::move(bytes); }
    std::vector<std::string> names() const override {
        std::vector<std::string> out;
        for (const auto& entry : entries_) out.push_back(entry.first);
        return out;
    }
    bool has(const std::string& name) const override { return entries_.count(name) != 0; }
    std::optional<std::vector<uint8_t>> read(const std::string& name) const override {
        auto entry = entries_.find(name);
        if (entry == entries_.end()) return std::nullopt;
        return entry->second;
    }

private:
    std::map<std::string, std::vector<uint8_t>> entries_;
};

// 94 glyphs of 3 ink columns, each followed by 2 empty ones.
std::vector<uint8_t> glyphStrip() {
    content::Picture strip(94 * 5, 12);
    for (int glyph = 0; glyph < 94; ++glyph) {
        for (int x = 0; x < 3; ++x) strip.at(glyph * 5 + x, 6) = {0, 0, 0, 255};
    }
    return content::encodePng(strip, true, {{content::kBaselineKeyword, "4"}});
}

std::vector<uint8_t> picture(int width, int height) {
    content::Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) p.at(x, y) = {200, 100, 50, 255};
    }
    return content::encodePng(p);
}

// A PCM WAV of two silent 16-bit mono samples.
std::vector<uint8_t> sound() {
    std::vector<uint8_t> wav;
    auto text = [&](const char* four) { wav.insert(wav.end(), four, four + 4); };
    auto little = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    text("RIFF"), little(36 + 4, 4), text("WAVE");
    text("fmt "), little(16, 4), little(1, 2), little(1, 2), little(22050, 4), little(44100, 4), little(2, 2),
        little(16, 2);
    text("data"), little(4, 4), little(0, 4);
    return wav;
}

const char* kResources =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xui>\n<group id=\"res\">\n"
    "<texture id=\"t\" uri=\"gfx/t.png\"/>\n<texture id=\"sheet\" uri=\"gfx/sheet.png\"/>\n"
    "<texture id=\"strip\" uri=\"gfx/strip.png\"/>\n<font id=\"f\" tex=\"strip\" baseline=\"4\"/>\n"
    "<sfx id=\"s\" uri=\"sfx/s.wav\"/>\n</group>\n";

// A few controls of every common sort, as a page holds them.
std::string controls(int n) {
    std::string i = std::to_string(n);
    return "<image id=\"i" + i +
           "\" tex=\"t\" x=\"10\" y=\"20\" flags=\"traverse render\"/>\n"
           "<image id=\"a" +
           i +
           "\" tex=\"sheet\" x=\"0\" y=\"0\" w=\"16\" h=\"16\" framew=\"16\" frameh=\"16\" "
           "framedur=\"0.1\" playtype=\"repeat\"/>\n"
           "<label id=\"l" +
           i +
           "\" font=\"f\" caption=\"Score: 1,250 points\" x=\"4\" y=\"4\" w=\"200\" h=\"20\" "
           "halign=\"center\" valign=\"middle\"/>\n"
           "<button id=\"b" +
           i +
           "\" texnormal=\"t\" texhover=\"t\" sfx=\"s\" font=\"f\" caption=\"OK\" x=\"300\" "
           "y=\"400\" w=\"26\" h=\"26\"/>\n"
           "<frame id=\"fr" +
           i + "\" color=\"rgba(10,20,30,200)\" x=\"0\" y=\"0\" w=\"80\" h=\"60\"/>\n";
}

// Flat: n groups of controls side by side in one container. Deep: n containers
// nested one in the next, each with one group of controls.
std::string document(int n, bool deep) {
    std::string xml = kResources;
    xml += "<container id=\"page\" x=\"0\" y=\"0\">\n";
    for (int i = 0; i < n; ++i) xml += (deep ? "<container x=\"0\" y=\"0\">\n" : "") + controls(i);
    for (int i = 0; deep && i < n; ++i) xml += "</container>\n";
    return xml + "</container>\n</xui>\n";
}

// Parses and checks the document as name, once per iteration. A clean
// document must stay free of problems; others report the same ones at every size.
void measure(benchmark::State& state, const MemorySource& source, const std::string& name, const std::string& xml,
             bool clean) {
    std::vector<uint8_t> bytes(xml.begin(), xml.end());
    for (auto _ : state) {
        contentcheck::Report report;
        contentcheck::Content content(source, report);
        contentcheck::XmlDocument parsed = contentcheck::parseXml(bytes);
        contentcheck::DocumentCheck(content, name, parsed).run();
        if (clean && report.problems() != 0) state.SkipWithError("the benchmark's document has problems");
        benchmark::DoNotOptimize(report.problems());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.SetComplexityN(state.range(0));
}

void checkDocument(benchmark::State& state, bool deep) {
    MemorySource source;
    source.add("gfx/t.png", picture(26, 26));
    source.add("gfx/sheet.png", picture(64, 16));
    source.add("gfx/strip.png", glyphStrip());
    source.add("sfx/s.wav", sound());
    measure(state, source, "page.xui", document(static_cast<int>(state.range(0)), deep), true);
}

// The main document's rules on n dialogs in the main document's pattern, each
// with a command button. The few nodes this document lacks are reported the
// same way at every size.
void BM_CheckMainDocument(benchmark::State& state) {
    std::string xml = "<xui>\n";
    for (int i = 0; i < state.range(0); ++i) {
        std::string d = "d" + std::to_string(i);
        xml += "<frame id=\"" + d + "_frame\" flags=\"traverse\"/><container id=\"" + d +
               "_ov\" flags=\"traverse\"><button/><ka:allbutton value=\"helpDoneBtn1\"/></container>"
               "<ka:leavedialog id=\"" +
               d + "\" frame=\"" + d + "_frame\" overlay=\"" + d + "_ov\"/>\n";
    }
    measure(state, MemorySource(), "envs.mse", xml + "</xui>\n", false);
}

void BM_CheckFlatDocument(benchmark::State& state) { checkDocument(state, false); }
void BM_CheckDeepDocument(benchmark::State& state) { checkDocument(state, true); }

BENCHMARK(BM_CheckFlatDocument)->RangeMultiplier(4)->Range(64, 16384)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CheckDeepDocument)->RangeMultiplier(4)->Range(64, 16384)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CheckMainDocument)->RangeMultiplier(4)->Range(64, 16384)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
