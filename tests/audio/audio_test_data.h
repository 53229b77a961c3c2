#pragma once
// Sounds made in code for the audio tests: WAV blocks, Ogg blocks through
// oggenc, and a mixer fixture that mixes a given number of frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <list>
#include <vector>

#include "AudioMixer.h"
#include "AudioSource.h"
#include "test_support.h"

namespace audio_test {

using Block = std::vector<unsigned char>;

inline std::vector<int> constant(size_t count, int value) { return std::vector<int>(count, value); }

// 0, step, 2 step, ...
inline std::vector<int> ramp(size_t count, int step) {
    std::vector<int> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int>(i) * step;
    return samples;
}

inline std::vector<int> sine(int rate, double seconds, double hertz, int amplitude) {
    std::vector<int> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int>(amplitude * std::sin(2 * M_PI * hertz * static_cast<double>(i) / rate));
    return samples;
}

inline Block monoWav(const std::vector<int>& samples, int rate = 44100, int bits = 16) {
    return platform::encodeWav(rate, 1, bits, samples);
}

// WAV files as editors write them, byte by byte: a "fmt " chunk body and
// the data chunk's bytes.
inline void putLittle(Block& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline Block wavFile(const Block& format, const Block& data) {
    Block file = {'R', 'I', 'F', 'F'};
    putLittle(file, 4 + 8 + format.size() + 8 + data.size(), 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittle(file, format.size(), 4);
    file.insert(file.end(), format.begin(), format.end());
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    putLittle(file, data.size(), 4);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

inline Block wavFormat(int tag, int channels, int rate, int bits) {
    Block format;
    putLittle(format, static_cast<uint64_t>(tag), 2);
    putLittle(format, static_cast<uint64_t>(channels), 2);
    putLittle(format, static_cast<uint64_t>(rate), 4);
    putLittle(format, static_cast<uint64_t>(rate * channels * bits / 8), 4);
    putLittle(format, static_cast<uint64_t>(channels * bits / 8), 2);
    putLittle(format, static_cast<uint64_t>(bits), 2);
    return format;
}

// The extensible format: subformat 1 is PCM, 3 float.
inline Block extensibleFormat(int subformat, int channels, int rate, int bits) {
    Block format = wavFormat(0xFFFE, channels, rate, bits);
    putLittle(format, 22, 2);
    putLittle(format, static_cast<uint64_t>(bits), 2);
    putLittle(format, (1u << channels) - 1, 4);
    putLittle(format, static_cast<uint64_t>(subformat), 2);
    format.insert(format.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    return format;
}

// Interleaved integer samples of `bytes` bytes each (8-bit ones unsigned, as WAV has them).
inline Block integerSamples(const std::vector<int64_t>& values, int bytes) {
    Block data;
    for (int64_t value : values) putLittle(data, static_cast<uint64_t>(bytes == 1 ? value + 128 : value), bytes);
    return data;
}

inline Block floatSamples(const std::vector<float>& values) {
    Block data;
    for (float value : values) {
        uint32_t bits;
        memcpy(&bits, &value, sizeof bits);
        putLittle(data, bits, 4);
    }
    return data;
}

// The same samples encoded by oggenc.
inline Block oggOf(const Block& wav) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("in.wav"), std::string(wav.begin(), wav.end()));
    auto result = testing_support::runCommand(
        {"oggenc", "-Q", "-q", "6", "-o", dir.file("out.ogg"), dir.file("in.wav")});
    EXPECT_EQ(result.status, 0) << "oggenc: " << result.err;
    std::string bytes = testing_support::readFile(dir.file("out.ogg"));
    return Block(bytes.begin(), bytes.end());
}

// Four seconds of a tone with noise, Ogg-encoded so that the stream spans
// many pages; damaged, 16 bytes in its middle are scrambled (a page the
// decoder then skips or stops at).
inline Block noisyOgg(bool damaged) {
    std::vector<int> samples = sine(44100, 4.0, 440, 6000);
    uint32_t noise = 12345;
    for (int& s : samples) {
        noise = noise * 1103515245u + 12345u;
        s += static_cast<int>(noise >> 16) % 4000 - 2000;
    }
    Block block = oggOf(monoWav(samples));
    if (damaged) {
        for (size_t i = block.size() / 2; i < block.size() / 2 + 16; ++i) block[i] ^= 0x5A;
    }
    return block;
}

// A mixer driven by hand: mix(n) gives n stereo frames.
class MixerFixture : public ::testing::Test {
protected:
    std::vector<int16_t> mix(int frames) {
        std::vector<int16_t> out(2 * static_cast<size_t>(frames));
        mixer.mix(out.data(), frames);
        return out;
    }
    AudioHandle sample(const Block& block, uint32_t flags = kAudioSampleTakeOverFurthest, uint32_t playbacks = 1) {
        return mixer.loadSample(block.data(), block.size(), playbacks, flags);
    }
    AudioHandle stream(const Block& block, uint32_t flags = kAudioLoop) {
        blocks.push_back(block);  // a stream reads its block while it plays
        return mixer.createStream(blocks.back().data(), blocks.back().size(), flags);
    }
    platform::AudioMixer::ChannelState state(AudioHandle channel) { return mixer.channelInfo(channel).state; }

    platform::AudioMixer mixer;
    std::list<Block> blocks;
};

// Left channel of frame i.
inline int left(const std::vector<int16_t>& frames, size_t i) { return frames[2 * i]; }

// RMS of the left channel over frames [from, to).
inline double rms(const std::vector<int16_t>& frames, size_t from, size_t to) {
    double energy = 0;
    for (size_t i = from; i < to; ++i) energy += static_cast<double>(left(frames, i)) * left(frames, i);
    return std::sqrt(energy / static_cast<double>(to - from));
}

}  // namespace audio_test
