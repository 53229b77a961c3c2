#pragma once
// The benchmarks' yardstick for loading a document of the archive: Expat
// parsing the same bytes, read the same way, with empty element handlers;
// and the decoding of the pictures the document names, timed on its own.
#include <benchmark/benchmark.h>

#include <expat.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Text.h"
#include "render/xuiTexture.h"
#include "vfs/tzvfs.h"

namespace testing_support {

using Clock = std::chrono::steady_clock;

inline double secondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
inline void XMLCALL noEnd(void*, const XML_Char*) {}

inline void readAndParse(const std::wstring& name) {
    lum::VfsStreamPtr stream(lum::vfsOpen(name));
    const std::vector<unsigned char> bytes = lum::vfsReadAll(stream.get());
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, noStart, noEnd);
    benchmark::DoNotOptimize(
        XML_Parse(parser, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), XML_TRUE));
    XML_ParserFree(parser);
}

// The uri of every texture element of the document.
inline std::vector<std::wstring> textureUris(const std::wstring& name) {
    lum::VfsStreamPtr stream(lum::vfsOpen(name));
    const std::vector<unsigned char> bytes = lum::vfsReadAll(stream.get());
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
inline double decodePictures(const std::vector<std::wstring>& uris) {
    return secondsOf([&] {
        for (const std::wstring& uri : uris) {
            lum::xuiTexture texture;
            texture.load(uri.c_str());
        }
    });
}

}  // namespace testing_support
