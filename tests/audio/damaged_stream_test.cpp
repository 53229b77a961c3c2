// Streams whose data turns out damaged while they play: the pass that met the
// damage plays what decodes, then the stream is failed and silent, and its
// decoder is never run through again (decoding a damaged Ogg stream a second
// time can bring the system's Vorbis library down).
#include "audio_test_data.h"

using namespace audio_test;
using State = platform::AudioMixer::ChannelState;

namespace {

class DamagedStreamTest : public MixerFixture {};

TEST_F(DamagedStreamTest, LoopingStreamPlaysItsDamagedPassOnceThenStaysSilent) {
    AudioHandle music = stream(noisyOgg(true), kAudioLoop);
    ASSERT_NE(music, 0u);
    mixer.play(music, true);
    auto out = mix(44100 * 6);
    EXPECT_GT(rms(out, 0, 44100), 3000);           // the first pass sounds ...
    EXPECT_EQ(rms(out, 44100 * 4, 44100 * 6), 0);  // ... and is not looped
    EXPECT_EQ(mixer.channelInfo(music).state, State::Stopped);
    EXPECT_TRUE(mixer.channelInfo(music).failed);
    // Played again, from the start or not, it stays silent.
    for (bool restart : {true, false}) {
        EXPECT_TRUE(mixer.play(music, restart));
        EXPECT_EQ(rms(mix(44100), 0, 44100), 0) << restart;
        EXPECT_TRUE(mixer.channelInfo(music).failed);
    }
}

TEST_F(DamagedStreamTest, IntactStreamLoopsAndAStreamOfNoFramesFails) {
    AudioHandle music = stream(noisyOgg(false), kAudioLoop);
    mixer.play(music, true);
    auto out = mix(44100 * 6);
    EXPECT_GT(rms(out, 44100 * 4, 44100 * 6), 3000);
    EXPECT_FALSE(mixer.channelInfo(music).failed);
    EXPECT_EQ(mixer.channelInfo(music).state, State::Playing);

    AudioHandle empty = stream(monoWav({}), kAudioLoop);
    ASSERT_NE(empty, 0u);
    mixer.play(empty, true);
    mix(100);
    EXPECT_TRUE(mixer.channelInfo(empty).failed);
    EXPECT_EQ(mixer.channelInfo(empty).state, State::Stopped);
}

}  // namespace
