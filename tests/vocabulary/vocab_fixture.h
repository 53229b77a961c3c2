#pragma once
// Documents loaded through the engine's vocabulary from a real archive pair
// built with the packer, with the real tzSDL driver on SDL's dummy video (so
// pictures decode and surfaces exist) and the no-sound audio device (so
// sounds load). Pictures and sounds are made here: PNG files from a pixel
// function, WAV files from samples.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Audio.h"
#include "AudioSource.h"
#include "driver/DisplayDriver.h"
#include "base/GlobalCriticalSection.h"
#include "test_support.h"
#include "tree/xuiDocument.h"
#include "xml/xuiXMLNodeCache.h"
#include "xml/xuiXMLParser.h"
#include "elements/xuicmnXMLExtension.h"

namespace vocab_test {

using namespace lum;
using Files = std::map<std::string, std::string>;

// --- Pictures and sounds ---

inline void appendBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xFF);
}

inline void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    appendBigEndian(out, static_cast<uint32_t>(
                             crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// An RGBA PNG (colour type 6); argb gives each pixel as 0xAARRGGBB.
inline std::string png(int w, int h, const std::function<uint32_t(int, int)>& argb) {
    std::string rows;
    for (int y = 0; y < h; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < w; ++x) {
            uint32_t p = argb(x, y);
            for (int shift : {16, 8, 0, 24}) rows += static_cast<char>(p >> shift & 0xFF);
        }
    }
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(size, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(rows.data()),
                       static_cast<uLong>(rows.size())),
              Z_OK);
    packed.resize(size);

    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(w));
    appendBigEndian(header, static_cast<uint32_t>(h));
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", "");
    return out;
}

inline std::string solidPng(int w, int h, uint32_t argb) {
    return png(w, h, [argb](int, int) { return argb; });
}

// A glyph strip: each glyph {x, width} opaque over the strip's whole height.
inline std::string stripPng(int w, int h, const std::vector<std::pair<int, int>>& glyphs,
                            uint32_t ink = 0xFFFFFFFF) {
    return png(w, h, [&](int x, int) {
        for (auto [gx, gw] : glyphs)
            if (x >= gx && x < gx + gw) return ink;
        return 0u;
    });
}

inline std::string wav(int samples = 2205) {
    std::vector<unsigned char> bytes = platform::encodeWav(44100, 1, 16, std::vector<int>(samples, 1000));
    return std::string(bytes.begin(), bytes.end());
}

// --- Devices ---

// The screen opens once per process; later users reuse it.
inline DriverScreen* openScreen() {
    EXPECT_TRUE(selectDisplayDriverTable("tzSDL"));
    if (DriverScreen* open = driverCall(&DisplayDriver::getScreen)) return open;
    EXPECT_TRUE(driverCall(&DisplayDriver::init, ""));
    driverCall(&DisplayDriver::setDrawFlags, uint32_t(kDrawTextured | kDrawNoScaling));
    return driverCall(&DisplayDriver::setVideoMode, 800, 600, 32, 0);
}

struct SilentAudio {
    SilentAudio() {
        createGlobalCriticalSection();
        EXPECT_TRUE(BASS_Init(kAudioNoSoundDevice, 44100, 0, nullptr, nullptr));
    }
    ~SilentAudio() {
        BASS_Free();
        deleteGlobalCriticalSection();
    }
};

// --- The fixture ---

// Pictures every test may name: two button faces of different sizes, a
// 4-frame grid, a glyph strip for "!" to "$" and a click.
inline Files standardContent() {
    return {
        {"gfx/normal.png", solidPng(120, 40, 0xFFC03020)},
        {"gfx/hover.png", solidPng(130, 44, 0xFF20C030)},
        {"gfx/frames.png", solidPng(80, 20, 0xFF3050E0)},
        {"gfx/strip.png", stripPng(40, 12, {{1, 5}, {8, 7}, {17, 6}, {25, 8}})},
        {"sfx/click.wav", wav()},
    };
}

class VocabularyTest : public ::testing::Test {
protected:
    VocabularyTest() : screen_(openScreen()) { registerEngineVocabulary(parser_); }

    // "doc.xui" and the standard content, plus files, in a fresh archive.
    std::unique_ptr<xuiDocument> load(const std::string& xml, const Files& extra = {}) {
        Files files = standardContent();
        for (const auto& [name, bytes] : extra) files[name] = bytes;
        files["doc.xui"] = xml;
        archive_.reset();
        source_ = std::make_unique<testing_support::TempDir>();
        for (const auto& [name, bytes] : files) testing_support::writeFile(source_->file(name), bytes);
        archive_ = std::make_unique<testing_support::MountedArchive>(source_->path());
        std::unique_ptr<xuiDocument> document = parser_.load(L"doc.xui");
        EXPECT_TRUE(document) << parser_.lastError();
        return document;
    }

    // The node of an id in the last load, when it is of that kind.
    template <class T>
    T* find(const wchar_t* id, int kind) const {
        xuiNode* node = parser_.nodeCache().find(id);
        EXPECT_TRUE(node && node->isKindOf(kind)) << "no node of kind " << kind << " with that id";
        return node && node->isKindOf(kind) ? static_cast<T*>(node) : nullptr;
    }

    xuicmnXMLExtension& vocabulary() const { return *static_cast<xuicmnXMLExtension*>(parser_.findExtension(L"")); }

    DriverScreen* screen_;
    SilentAudio audio_;
    xuiXMLParser parser_;
    std::unique_ptr<testing_support::TempDir> source_;
    std::unique_ptr<testing_support::MountedArchive> archive_;
};

}  // namespace vocab_test
