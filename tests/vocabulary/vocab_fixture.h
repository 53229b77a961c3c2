#pragma once
// Documents loaded through the engine's vocabulary from a real archive pair
// built with the packer, with the real tzSDL driver on SDL's dummy video (so
// pictures decode and surfaces exist) and the no-sound audio device (so
// sounds load). Pictures and sounds are made here: PNG files from a pixel
// function, WAV files from samples.
#include <gtest/gtest.h>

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
#include "test_pictures.h"
#include "test_screen.h"
#include "test_support.h"
#include "tree/xuiDocument.h"
#include "xml/xuiXMLNodeCache.h"
#include "xml/xuiXMLParser.h"
#include "elements/xuicmnXMLExtension.h"

namespace vocab_test {

using namespace lum;
using Files = std::map<std::string, std::string>;

// --- Pictures and sounds ---

using testing_support::png;
using testing_support::solidPng;
using testing_support::stripPng;

inline std::string wav(int samples = 2205) {
    std::vector<unsigned char> bytes = platform::encodeWav(44100, 1, 16, std::vector<int>(samples, 1000));
    return std::string(bytes.begin(), bytes.end());
}

// --- Devices ---

using testing_support::openScreen;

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
