// Effects are resampled at load through a band-limited filter: tones close
// to the source's Nyquist frequency keep their level, and tones the output
// rate can't carry are removed rather than folded back.
#include "audio_test_data.h"

using namespace audio_test;

namespace {

struct ToneCase {
    int rate;
    double hertz;
    double lowestDb, highestDb;  // the level that comes out, against the tone's own
};

class ResampleTest : public MixerFixture {};

TEST_F(ResampleTest, TonesKeepTheirLevelUpToNearNyquistAndNothingFoldsBack) {
    const ToneCase cases[] = {
        // 0.8 of the source's Nyquist frequency, every rate below the output's.
        {8000, 3200, -1, 1},
        {11025, 4410, -1, 1},
        {22050, 8820, -1, 1},
        {32000, 12800, -1, 1},
        // Above the output rate: 0.8 of the output's Nyquist frequency keeps its level ...
        {48000, 17640, -1, 1},
        {96000, 17640, -1, 1},
        // ... and a tone beyond it is gone, not folded back to 14100 Hz.
        {96000, 30000, -200, -40},
    };
    constexpr int kAmplitude = 10000;
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, tone " << c.hertz << " Hz");
        AudioHandle channel = mixer.sampleChannel(sample(monoWav(sine(c.rate, 0.5, c.hertz, kAmplitude), c.rate)),
                                                  false);
        ASSERT_NE(channel, 0u);
        mixer.play(channel, true);
        auto out = mix(22050);
        // The middle of the half second: the filter's edges left out.
        double level = 20 * std::log10(std::max(rms(out, 2205, 19845), 1e-3) / (kAmplitude / std::sqrt(2.0)));
        EXPECT_GE(level, c.lowestDb);
        EXPECT_LE(level, c.highestDb);
    }
}

// The filter's gain is exactly one for a constant, to both ends of the sound.
TEST_F(ResampleTest, ConstantStaysConstantToItsEnds) {
    for (int rate : {8000, 22050, 48000}) {
        SCOPED_TRACE(rate);
        AudioHandle channel = mixer.sampleChannel(
            sample(monoWav(constant(static_cast<size_t>(rate / 10), -7000), rate)), false);
        mixer.play(channel, true);
        auto out = mix(4410);
        for (size_t i : {0u, 1u, 2000u, 4408u, 4409u}) EXPECT_EQ(left(out, i), -7000) << "frame " << i;
    }
}

}  // namespace
