// The content checker's sound rules: it reports the sounds the audio layer
// refuses, with the layer's reason, and passes those it plays.
#include <iterator>
#include <sstream>

#include "audio_test_data.h"

using namespace audio_test;

namespace {

// Writes one content folder with a sound file and a matching element for each table row, runs the
// contentcheck tool over it once and compares its error output with the table. A row's index ties
// everything together: it forms the file name, the element's id and the key by which lineAbout
// picks the row's line out of the report. Rows with a null problem must leave no line at all.
struct SoundCase {
    const char* element;  // sfx or audiostream
    Block bytes;
    const char* problem;  // part of the line the checker prints; null when it passes
};

// The checker's line about the element with this id, or "".
std::string lineAbout(const std::string& report, const std::string& id) {
    std::istringstream lines(report);
    // The closing quote is part of the search text, so looking for s1 does not stop at the line
    // about s10 or s11.
    for (std::string line; std::getline(lines, line);)
        if (line.find("id=\"" + id + "\"") != std::string::npos) return line;
    return "";
}

TEST(ContentSoundTest, CheckerReportsWhatTheAudioLayerRefuses) {
    Block ogg = oggOf(monoWav(sine(44100, 0.5, 440, 8000)));
    Block damaged = ogg;
    // The first 28 bytes stay as they were, so the block still begins like an Ogg file and is
    // refused for its headers, not for an unknown format.
    for (size_t i = 28; i < 120; ++i) damaged[i] ^= 0x5A;
    const SoundCase cases[] = {
        {"sfx", monoWav(constant(800, 100), 3000), "sample rate 3000 Hz, below the 4000 Hz"},
        {"audiostream", monoWav(constant(100, 100), 1), "sample rate 1 Hz"},
        {"sfx", wavFile(wavFormat(1, 1, 44100, 12), integerSamples({1, 2}, 2)), "12-bit PCM"},
        {"sfx", wavFile(extensibleFormat(2, 1, 44100, 16), integerSamples({1, 2}, 2)), "neither PCM nor float"},
        {"sfx", monoWav({}), "no samples"},
        {"audiostream", damaged, "headers are damaged"},
        {"audiostream", noisyOgg(true), "damaged: part of the sound doesn't decode"},
        {"audiostream", Block{'n', 'o', 'i', 's', 'e'}, "neither a WAV file nor an Ogg"},
        {"sfx", ogg, "WAV only"},
        {"sfx", wavFile(extensibleFormat(1, 6, 48000, 24), integerSamples({1, 2, 3, 4, 5, 6}, 3)), nullptr},
        {"sfx", wavFile(wavFormat(3, 2, 22050, 32), floatSamples({0.5f, -0.5f})), nullptr},
        {"audiostream", ogg, nullptr},
    };
    testing_support::TempDir dir;
    std::string document = "<xui>\n";
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The extension follows the element and not the bytes, so the Ogg block in an sfx row is
        // written as s8.wav. The std::string makes == compare text; two char pointers would
        // compare addresses.
        std::string name = "sounds/s" + std::to_string(i) + (cases[i].element == std::string("sfx") ? ".wav" : ".ogg");
        testing_support::writeFile(dir.file("content/" + name),
                                   std::string(cases[i].bytes.begin(), cases[i].bytes.end()));
        document += std::string("<") + cases[i].element + " id=\"s" + std::to_string(i) + "\" uri=\"" + name + "\"/>\n";
    }
    testing_support::writeFile(dir.file("content/case.xui"), document + "</xui>\n");
    auto result = testing_support::runCommand(
        {std::string(BRINDLEMOOR_BUILD_DIR) + "/tools/contentcheck", dir.file("content")});
    // One run covers the whole table, so the status is 1 although the last three rows pass.
    EXPECT_EQ(result.status, 1) << result.err;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "s" << i);
        std::string line = lineAbout(result.err, "s" + std::to_string(i));
        if (cases[i].problem) {
            EXPECT_NE(line.find(cases[i].problem), std::string::npos) << result.err;
        } else {
            EXPECT_EQ(line, "");
        }
    }
}

}  // namespace
