// WAV files as editors write them: the formats still refused, with the
// reason the layer gives, and the limits on rate and length. (The formats
// that play are among the decode cases of mixer_test.cpp.)
#include "audio_test_data.h"

using namespace audio_test;

namespace {

struct RefusedCase {
    const char* name;
    Block block;
    const char* why;  // part of the reason the layer gives
};

class WavFormatTest : public MixerFixture {};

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
    Block tooLong = monoWav(constant(static_cast<size_t>(rate) * (platform::kAudioMaxSampleSeconds + 1), 2560), rate,
                            8);
    AudioHandle channel = mixer.sampleChannel(sample(tooLong), false);
    ASSERT_NE(channel, 0u);
    mixer.play(channel, true);
    for (int second = 0; second < platform::kAudioMaxSampleSeconds + 1; ++second) mix(44100);
    EXPECT_EQ(mixer.channelInfo(channel).played, static_cast<uint64_t>(platform::kAudioMaxSampleSeconds) * 44100);
    EXPECT_EQ(state(channel), platform::AudioMixer::ChannelState::Stopped);
}

}  // namespace
