// The mixer's cost for one second of audio with 8 sample channels and 2
// streams playing, mixed in device-sized blocks. "fraction_of_real_time" is
// the time spent per second mixed: 0.01 means 1% of one core. And the
// one-time cost of loading an effect: one second of it, decoded whole and
// resampled through the band-limited filter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <list>

#include "AudioMixer.h"
#include "AudioSource.h"
#include "test_support.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;  // what the SDL device asks for at a time

using Block = std::vector<unsigned char>;

Block tone(int rate, double hertz, double seconds) {
    std::vector<int> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int>(6000 * std::sin(2 * M_PI * hertz * static_cast<double>(i) / rate));
    return platform::encodeWav(rate, 1, 16, samples);
}

Block oggTone(double hertz, double seconds) {
    testing_support::TempDir dir;
    Block wav = tone(kRate, hertz, seconds);
    testing_support::writeFile(dir.file("in.wav"), std::string(wav.begin(), wav.end()));
    testing_support::runCommand({"oggenc", "-Q", "-o", dir.file("out.ogg"), dir.file("in.wav")});
    std::string bytes = testing_support::readFile(dir.file("out.ogg"));
    return Block(bytes.begin(), bytes.end());
}

// oggMusic: the two streams decode Ogg Vorbis as they play (else WAV);
// sliding: every channel in a volume slide the whole time (the per-frame ramp).
void mixOneSecond(benchmark::State& state, bool oggMusic, bool sliding) {
    platform::AudioMixer mixer;
    std::list<Block> keep;  // streams read their blocks while they play
    std::vector<AudioHandle> channels;
    for (int i = 0; i < 8; ++i) {
        Block effect = tone(22050, 300 + 50 * i, 0.5);
        AudioHandle sample = mixer.loadSample(effect.data(), effect.size(), 1, kAudioLoop);
        channels.push_back(mixer.sampleChannel(sample, false));
    }
    for (int i = 0; i < 2; ++i) {
        keep.push_back(oggMusic ? oggTone(220 + 110 * i, 3.0) : tone(kRate, 220 + 110 * i, 3.0));
        channels.push_back(mixer.createStream(keep.back().data(), keep.back().size(), kAudioLoop));
    }
    for (AudioHandle channel : channels) {
        if (!channel) state.SkipWithError("a sound didn't load");
        mixer.play(channel, true);
    }
    std::vector<int16_t> out(2 * kBlock);
    int slideUp = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (sliding) {
            for (AudioHandle channel : channels) mixer.slideVolume(channel, slideUp ? 100 : 10, 1000);
            slideUp ^= 1;
        }
        for (int mixed = 0; mixed < kRate; mixed += kBlock) {
            mixer.mix(out.data(), std::min(kBlock, kRate - mixed));
            benchmark::DoNotOptimize(out.data());
        }
        mixer.runDueSyncs();
    }
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.counters["fraction_of_real_time"] = spent.count() / static_cast<double>(state.iterations());
}

// rate: the effect's own; at the output rate it is copied as it is.
void loadOneSecondEffect(benchmark::State& state) {
    platform::AudioMixer mixer;
    Block effect = tone(static_cast<int>(state.range(0)), 440, 1.0);
    for (auto _ : state) {
        AudioHandle sample = mixer.loadSample(effect.data(), effect.size(), 1, 0);
        if (!sample) state.SkipWithError("the effect didn't load");
        mixer.freeSample(sample);
    }
}

BENCHMARK(loadOneSecondEffect)->Arg(11025)->Arg(22050)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mixOneSecond, wav_streams, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mixOneSecond, ogg_streams, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mixOneSecond, ogg_streams_all_sliding, true, true)->Unit(benchmark::kMillisecond);

}  // namespace
