// WAV files as editors write them: the formats that play (reduced to 16
// bits, the first two channels), those still refused with the reason the
// layer gives, and the limits on rate and length.
#include "audio_test_data.h"

using namespace audio_test;

namespace {

struct PlayCase {
    const char* name;
    Block block;
    std::vector<int> left, right;  // expected first frames at 44100 Hz
};

class WavFormatTest : public MixerFixture {};

TEST_F(WavFormatTest, EditorFormatsPlayReducedToSixteenBits) {
    const int64_t k24 = 256, k32 = 65536;  // one step of 16 bits, in 24 and 32
    const PlayCase cases[] = {
        {"24-bit", wavFile(wavFormat(1, 1, 44100, 24), integerSamples({1000 * k24, -2000 * k24, 8388607}, 3)),
         {1000, -2000, 32767}, {1000, -2000, 32767}},
        {"32-bit integers", wavFile(wavFormat(1, 2, 44100, 32), integerSamples({300 * k32, -300 * k32, INT32_MIN, 0}, 4)),
         {300, -32768}, {-300, 0}},
        {"32-bit float", wavFile(wavFormat(3, 1, 44100, 32), floatSamples({0.5f, -0.25f, 2.0f})), {16384, -8192, 32767},
         {16384, -8192, 32767}},
        {"extensible 16-bit", wavFile(extensibleFormat(1, 2, 44100, 16), integerSamples({100, -100, 200, -200}, 2)),
         {100, 200}, {-100, -200}},
        {"extensible 8-bit", wavFile(extensibleFormat(1, 1, 44100, 8), integerSamples({10, -20}, 1)), {2560, -5120},
         {2560, -5120}},
        {"extensible float", wavFile(extensibleFormat(3, 1, 44100, 32), floatSamples({-0.5f, 0.25f})), {-16384, 8192},
         {-16384, 8192}},
        {"4 channels: the first two", wavFile(wavFormat(1, 4, 44100, 16), integerSamples({100, -100, 7000, 9000, 5, 6, 7, 8}, 2)),
         {100, 5}, {-100, 6}},
        {"6 channels of extensible 24-bit",
         wavFile(extensibleFormat(1, 6, 44100, 24), integerSamples({50 * k24, -50 * k24, 1, 2, 3, 4}, 3)), {50}, {-50}},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::audioBlockProblem(c.block.data(), c.block.size()), "");
        AudioHandle channel = mixer.sampleChannel(sample(c.block), false);
        ASSERT_NE(channel, 0u);
        ASSERT_TRUE(mixer.play(channel, true));
        auto out = mix(static_cast<int>(c.left.size()) + 2);
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(out[2 * i], c.left[i]) << "frame " << i;
            EXPECT_EQ(out[2 * i + 1], c.right[i]) << "frame " << i;
        }
        EXPECT_EQ(out[2 * c.left.size()], 0);
    }
}

struct RefusedCase {
    const char* name;
    Block block;
    const char* why;  // part of the reason the layer gives
};

TEST_F(WavFormatTest, OtherFormatsAreRefusedNamingWhy) {
    Block samples = integerSamples({1, 2, 3, 4}, 2);
    Block cutShort = wavFormat(0xFFFE, 1, 44100, 16);  // extensible without its extension
    Block noData = wavFile(wavFormat(1, 1, 44100, 16), {});
    noData.resize(noData.size() - 8);
    const RefusedCase cases[] = {
        {"compressed", wavFile(wavFormat(2, 1, 44100, 4), samples), "format tag 2"},
        {"extensible compressed", wavFile(extensibleFormat(2, 1, 44100, 16), samples), "neither PCM nor float"},
        {"extensible cut short", wavFile(cutShort, samples), "cut short"},
        {"12-bit", wavFile(wavFormat(1, 1, 44100, 12), samples), "12-bit PCM"},
        {"64-bit float", wavFile(wavFormat(3, 1, 44100, 64), samples), "64-bit float"},
        {"16-bit float", wavFile(wavFormat(3, 1, 44100, 16), samples), "16-bit float"},
        {"no channels", wavFile(wavFormat(1, 0, 44100, 16), samples), "no channels"},
        {"3999 Hz", wavFile(wavFormat(1, 1, 3999, 16), samples), "sample rate 3999 Hz, below the 4000 Hz"},
        {"no data chunk", noData, "without a data chunk"},
        {"text", Block{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "neither a WAV file nor an Ogg"},
        {"empty", Block{}, "empty"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sample(c.block), 0u);
        EXPECT_EQ(stream(c.block), 0u);
        std::string why = platform::audioBlockProblem(c.block.data(), c.block.size());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

// 16 KB at 1 Hz would be hours at the output rate: refused before it decodes.
TEST_F(WavFormatTest, RatesBelowTheMinimumAreRefusedAndTheMinimumPlays) {
    Block slow = monoWav(constant(8192, 1000), 1);
    EXPECT_EQ(sample(slow), 0u);
    EXPECT_EQ(stream(slow), 0u);
    EXPECT_EQ(sample(monoWav(constant(400, 1000), platform::kAudioMinRate - 1)), 0u);
    AudioHandle channel = mixer.sampleChannel(sample(monoWav(constant(400, 1000), platform::kAudioMinRate)), false);
    ASSERT_NE(channel, 0u);
    mixer.play(channel, true);
    auto out = mix(5000);
    EXPECT_EQ(left(out, 4000), 1000);
    EXPECT_EQ(left(out, 4420), 0);  // a tenth of a second
}

TEST_F(WavFormatTest, AnEffectIsCutToTheLongestThatDecodesAtLoad) {
    const int rate = platform::kAudioMinRate;
    Block tooLong = monoWav(constant(static_cast<size_t>(rate) * (platform::kAudioMaxSampleSeconds + 1), 2560), rate, 8);
    AudioHandle channel = mixer.sampleChannel(sample(tooLong), false);
    ASSERT_NE(channel, 0u);
    mixer.play(channel, true);
    for (int second = 0; second < platform::kAudioMaxSampleSeconds + 1; ++second) mix(44100);
    EXPECT_EQ(mixer.channelInfo(channel).played, static_cast<uint64_t>(platform::kAudioMaxSampleSeconds) * 44100);
    EXPECT_EQ(state(channel), platform::AudioMixer::ChannelState::Stopped);
}

}  // namespace
