// The mixer core driven by hand: decoding, volumes, slides, channels, syncs.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "audio_test_data.h"
#include "base/Random.h"

using namespace audio_test;
using platform::AudioMixer;
using State = AudioMixer::ChannelState;

namespace {

// Pulls exact numbers of 44100 Hz stereo frames through a mixer that has no device, so a level or
// position can be checked on the very frame where it is due. Constant sounds make volumes readable
// and ramps make positions readable, since frame i holds i times the step. Mixing moves playback
// and slides forward; a finished slide makes its sync due, and the tests then call runDueSyncs to
// have the procedure run. The later tests move that call to a second thread, or free the stream
// before or inside it.
struct DecodeCase {
    const char* name;
    Block block;
    std::vector<int> left, right;  // expected first frames
    bool asStream = false;         // streams interpolate linearly; samples go through a band-limited filter
};

class DecodeTest : public MixerFixture {};

TEST_F(DecodeTest, WavFormatsMixToTheirSamples) {
    const int64_t k24 = 256, k32 = 65536;  // one step of 16 bits, in 24 and 32
    // Wider samples lose their low bits: 8388607 / 256 is 32767.99 and gives 32767. Floats scale
    // by 32768, so 0.5 gives 16384, and 2.0 is clipped to 32767. An 8-bit step is worth 256, so 10
    // gives 2560.
    const DecodeCase cases[] = {
        {"16-bit mono",
         monoWav({1000, -2000, 32767, -32768}),
         {1000, -2000, 32767, -32768},
         {1000, -2000, 32767, -32768}},
        {"16-bit stereo", platform::encodeWav(44100, 2, 16, {100, -100, 200, -200}), {100, 200}, {-100, -200}},
        {"8-bit mono", monoWav({0, 256 * 10, -256 * 20}, 44100, 8), {0, 2560, -5120}, {0, 2560, -5120}},
        {"8-bit stereo", platform::encodeWav(44100, 2, 8, {256, -256}), {256}, {-256}},
        // As editors write them, reduced to 16 bits: wider integers, floats, the extensible format, more channels.
        {"24-bit",
         wavFile(wavFormat(1, 1, 44100, 24), integerSamples({1000 * k24, -2000 * k24, 8388607}, 3)),
         {1000, -2000, 32767},
         {1000, -2000, 32767}},
        {"32-bit integers",
         wavFile(wavFormat(1, 2, 44100, 32), integerSamples({300 * k32, -300 * k32, INT32_MIN, 0}, 4)),
         {300, -32768},
         {-300, 0}},
        {"32-bit float",
         wavFile(wavFormat(3, 1, 44100, 32), floatSamples({0.5f, -0.25f, 2.0f})),
         {16384, -8192, 32767},
         {16384, -8192, 32767}},
        {"extensible 16-bit",
         wavFile(extensibleFormat(1, 2, 44100, 16), integerSamples({100, -100, 200, -200}, 2)),
         {100, 200},
         {-100, -200}},
        {"extensible 8-bit",
         wavFile(extensibleFormat(1, 1, 44100, 8), integerSamples({10, -20}, 1)),
         {2560, -5120},
         {2560, -5120}},
        {"extensible float",
         wavFile(extensibleFormat(3, 1, 44100, 32), floatSamples({-0.5f, 0.25f})),
         {-16384, 8192},
         {-16384, 8192}},
        {"4 channels: the first two",
         wavFile(wavFormat(1, 4, 44100, 16), integerSamples({100, -100, 7000, 9000, 5, 6, 7, 8}, 2)),
         {100, 5},
         {-100, 6}},
        {"6 channels of extensible 24-bit",
         wavFile(extensibleFormat(1, 6, 44100, 24), integerSamples({50 * k24, -50 * k24, 1, 2, 3, 4}, 3)),
         {50},
         {-50}},
        // Half the rate: every second frame lies halfway between two.
        {"22050 Hz",
         monoWav({0, 1000, 2000, 3000}, 22050),
         {0, 500, 1000, 1500, 2000, 2500, 3000},
         {0, 500, 1000, 1500, 2000, 2500, 3000},
         true},
        {"11025 Hz",
         monoWav({0, 400, 800}, 11025),
         {0, 100, 200, 300, 400, 500, 600, 700, 800},
         {0, 100, 200, 300, 400, 500, 600, 700, 800},
         true},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty problem text means the block is accepted; the check has to agree with the
        // loader, which must give a handle for the same block just below.
        EXPECT_EQ(platform::audioBlockProblem(c.block.data(), c.block.size()), "");
        AudioHandle channel = c.asStream ? stream(c.block, 0) : mixer.sampleChannel(sample(c.block), false);
        ASSERT_NE(channel, 0u);
        ASSERT_TRUE(mixer.play(channel, true));
        // The four extra frames reach past the end even for resampled rows: three frames at 11025
        // Hz last 12 output frames, 9 are listed, and index 9 + 3 = 12 is the first one after the
        // sound.
        auto out = mix(static_cast<int>(c.left.size()) + 4);
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(out[2 * i], c.left[i]) << "frame " << i;
            EXPECT_EQ(out[2 * i + 1], c.right[i]) << "frame " << i;
        }
        // It has played to its end and stopped: silence after.
        EXPECT_EQ(out[2 * (c.left.size() + 3)], 0);
        EXPECT_EQ(state(channel), State::Stopped);
    }
}

TEST_F(DecodeTest, ResampledLengthFollowsTheRate) {
    for (int rate : {8000, 22050, 32000, 48000, 96000}) {
        SCOPED_TRACE(rate);
        // A tenth of a second at any rate must fill 4410 output frames: 800 frames at 8000 Hz come
        // to 800 * 44100 / 8000 = 4410.
        AudioHandle channel = mixer.sampleChannel(sample(monoWav(constant(static_cast<size_t>(rate) / 10, 5000), rate)),
                                                  false);
        mixer.play(channel, true);
        auto out = mix(44100 / 5);
        size_t sounding = 0;
        while (sounding < out.size() / 2 && left(out, sounding) == 5000) ++sounding;
        // Only the unbroken run of exact 5000s from the start is counted, so the tolerance covers
        // a few frames at the end where the filter meets the silence.
        EXPECT_NEAR(static_cast<double>(sounding), 4410.0, 6.0);
        EXPECT_EQ(left(out, 4420), 0);
    }
}

TEST_F(DecodeTest, OggVorbisDecodesAtEitherRate) {
    for (int rate : {44100, 22050}) {
        SCOPED_TRACE(rate);
        Block ogg = oggOf(monoWav(sine(rate, 0.5, 441, 10000), rate));
        ASSERT_GT(ogg.size(), 100u);
        AudioHandle channel = mixer.sampleChannel(sample(ogg), false);
        ASSERT_NE(channel, 0u);
        mixer.play(channel, true);
        auto out = mix(44100);
        double energy = 0;
        size_t last = 0;
        for (size_t i = 0; i < out.size() / 2; ++i) {
            energy += static_cast<double>(left(out, i)) * left(out, i);
            // Vorbis is lossy and may leave faint noise around the tone, so only samples above 100
            // count as sound when looking for the end.
            if (std::abs(left(out, i)) > 100) last = i;
        }
        // The divisor is the half second that sounds, 22050 frames, not the full second mixed. A
        // sine's RMS is its amplitude over the square root of 2: 10000 / 1.4142 = 7071.
        EXPECT_NEAR(std::sqrt(energy / 22050), 7071.0, 500.0);  // RMS of the sine over its half second
        EXPECT_NEAR(static_cast<double>(last), 22050.0, 200.0);
    }
}

TEST_F(DecodeTest, BlocksThatDontDecodeGiveNoHandle) {
    Block wav = monoWav(constant(100, 1));
    Block ogg = oggOf(monoWav(sine(44100, 0.2, 440, 5000)));
    Block wrongBits = wav, noChannels = wav, zeroRate = wav, notPcm = wav;
    // Offsets into the plain WAV header, where the format chunk follows the 12-byte start: tag at
    // 20, channels at 22, rate at 24 to 27, bits at 34. The values are little-endian, so zeroing
    // the low byte is enough for one channel, while the rate needs its four bytes cleared.
    wrongBits[34] = 12;
    noChannels[22] = 0;
    zeroRate[24] = zeroRate[25] = zeroRate[26] = zeroRate[27] = 0;
    // The bit depth stays 16, so this claims 16-bit floats; the float blocks that do decode in
    // this file have 32 bits.
    notPcm[20] = 3;
    const std::pair<const char*, Block> cases[] = {
        {"empty", {}},
        {"text", Block{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"header only", Block(wav.begin(), wav.begin() + 12)},
        {"no data chunk", Block(wav.begin(), wav.begin() + 36)},
        {"12-bit", wrongBits},
        {"no channels", noChannels},
        {"rate 0", zeroRate},
        {"float format", notPcm},
        {"Ogg page header only", Block(ogg.begin(), ogg.begin() + 60)},
        {"Ogg with damaged header",
         [&] {
             Block b = ogg;
             for (size_t i = 28; i < 120; ++i) b[i] ^= 0x5A;
             return b;
         }()},
        // The library leaks a little on this one (see tests/support/vorbis-leaks.supp).
        {"Ogg whose second link is cut inside its first page",
         [&] {
             Block b = ogg, other = oggOf(monoWav(sine(44100, 0.2, 660, 5000)));
             b.insert(b.end(), other.begin(), other.begin() + 100);
             return b;
         }()},
    };
    for (const auto& [name, block] : cases) {
        SCOPED_TRACE(name);
        // Both ways in must refuse the block when it is loaded, instead of giving a handle that
        // fails later.
        EXPECT_EQ(mixer.loadSample(block.data(), block.size(), 1, 0), 0u);
        EXPECT_EQ(mixer.createStream(block.data(), block.size(), kAudioLoop), 0u);
    }
    EXPECT_EQ(mixer.loadSample(nullptr, 10, 1, 0), 0u);
}

TEST_F(DecodeTest, DamagedDataStillPlaysWhatIsThere) {
    Block wav = monoWav(constant(1000, 700));
    // 44 header bytes, 500 whole samples and one odd byte. The odd byte is half a sample and must
    // not sound, so frame 499 is the last with 700 and frame 500 is silent.
    Block cut(wav.begin(), wav.begin() + 44 + 500 * 2 + 1);  // the data chunk claims more than is there
    AudioHandle channel = mixer.sampleChannel(sample(cut), false);
    ASSERT_NE(channel, 0u);
    mixer.play(channel, true);
    auto out = mix(600);
    EXPECT_EQ(left(out, 499), 700);
    EXPECT_EQ(left(out, 500), 0);

    // The tail of an Ogg stream cut off, or garbled after its headers: no crash, some sound, then the end.
    Block ogg = oggOf(monoWav(sine(44100, 4.0, 440, 8000)));
    Block tailCut(ogg.begin(), ogg.begin() + static_cast<long>(ogg.size() * 3 / 4));
    Block garbled = ogg;
    // Damage starts three quarters of the way in, so the headers stay intact and the stream still
    // gets a handle.
    for (size_t i = garbled.size() * 3 / 4; i < garbled.size() - 100; i += 7) garbled[i] ^= 0xFF;
    for (const Block* block : {&tailCut, &garbled}) {
        AudioHandle s = stream(*block, 0);
        ASSERT_NE(s, 0u);
        mixer.play(s, true);
        // Five seconds is more than the four the sound was made with, so the stream has to have
        // stopped by now, wherever the decoder gave up.
        mix(44100 * 5);
        EXPECT_EQ(state(s), State::Stopped);
    }
}

// Flipped bytes and cut-off ends anywhere in a WAV or Ogg block: each
// either gives no handle or plays to its end; none crashes or hangs.
TEST_F(DecodeTest, MangledBlocksNeverCrash) {
    const Block originals[] = {platform::encodeWav(22050, 2, 16, sine(22050, 0.1, 300, 9000)),
                               oggOf(monoWav(sine(44100, 0.3, 440, 9000)))};
    // The fixed seed gives the same mangled blocks on each run, so a failure can be repeated.
    lum::seedGameRandom(77);
    int decoded = 0;
    for (const Block& original : originals) {
        for (int round = 0; round < 150; ++round) {
            Block block = original;
            // One to eight bytes are changed per round. Adding 1 keeps the XOR mask off zero,
            // since a zero mask would leave the byte as it was.
            for (int flips = 1 + lum::gameRandom() % 8; flips > 0; --flips)
                block[static_cast<size_t>(lum::gameRandom() * 65536 + lum::gameRandom()) % block.size()] ^=
                    static_cast<unsigned char>(1 + lum::gameRandom() % 255);
            // Every third round also cuts the block, possibly down to nothing.
            if (round % 3 == 0) block.resize(static_cast<size_t>(lum::gameRandom()) % block.size());
            AudioHandle channel = mixer.sampleChannel(sample(block), false);
            AudioHandle music = stream(block, 0);
            decoded += (channel != 0) + (music != 0);
            // A refused block has left handle 0 here, and the calls below are made with it all the
            // same: the mixer must take them without harm.
            mixer.play(channel, true);
            mixer.play(music, true);
            mix(44100);
            mixer.freeStream(music);
        }
    }
    // If every block were refused, the rounds would never reach the decoders' playing code and
    // would prove little.
    EXPECT_GT(decoded, 0);
}

class VolumeTest : public MixerFixture {};

TEST_F(VolumeTest, ChannelAndGlobalVolumesScaleTheMix) {
    struct Case {
        int channel, samples, streams;
        int effectOut, musicOut;  // the effect alone, then the music alone
    };
    // The percentages multiply: with channel and samples at 50, the effect gives 8000 * 0.5 * 0.5
    // = 2000. Each global volume touches its own kind only, and 250 counts as 100.
    const Case cases[] = {
        {100, 100, 100, 8000, 4000}, {50, 100, 100, 4000, 2000},  {100, 50, 100, 4000, 4000},
        {100, 100, 25, 8000, 1000},  {50, 50, 50, 2000, 1000},    {0, 100, 100, 0, 0},
        {100, 0, 100, 0, 4000},      {100, 250, 100, 8000, 4000},
    };
    AudioHandle effect = mixer.sampleChannel(sample(monoWav(constant(44100, 8000)), kAudioLoop), false);
    AudioHandle music = stream(monoWav(constant(44100, 4000)));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " " << c.samples << " " << c.streams);
        mixer.setSampleVolume(static_cast<uint32_t>(c.samples));
        mixer.setStreamVolume(static_cast<uint32_t>(c.streams));
        mixer.setVolume(effect, c.channel);
        mixer.setVolume(music, c.channel);
        mixer.play(effect, false);
        EXPECT_EQ(left(mix(1), 0), c.effectOut);
        // Pausing lets the other sound be measured alone; otherwise the two levels would add up in
        // the same frame.
        mixer.pause(effect);
        mixer.play(music, false);
        EXPECT_EQ(left(mix(1), 0), c.musicOut);
        mixer.pause(music);
    }
    // A global volume changes what is already playing at once.
    mixer.play(effect, false);
    mixer.setVolume(effect, 100);
    mixer.setSampleVolume(100);
    EXPECT_EQ(left(mix(1), 0), 8000);
    mixer.setSampleVolume(10);
    EXPECT_EQ(left(mix(1), 0), 800);
}

TEST_F(VolumeTest, ChannelsAddAndTheSumIsClipped) {
    AudioHandle a = mixer.sampleChannel(sample(monoWav(constant(10, 20000))), false);
    AudioHandle b = stream(monoWav(constant(10, 20000)));
    AudioHandle c = stream(monoWav(constant(10, -5000)));
    mixer.play(a, true);
    mixer.play(b, true);
    EXPECT_EQ(left(mix(1), 0), 32767);
    // The sum is 20000 + 20000 - 5000 = 35000. Clipping has to wait for the whole sum: clipping
    // after the first two channels would give 32767 - 5000 = 27767 instead.
    mixer.play(c, true);
    EXPECT_EQ(left(mix(1), 0), 32767);  // 35000 still clips
    mixer.pause(b);
    EXPECT_EQ(left(mix(1), 0), 15000);
}

class SlideTest : public MixerFixture {};

TEST_F(SlideTest, SlideRampsAndEndsOnItsFrame) {
    AudioHandle music = stream(monoWav(constant(44100, 10000)));
    mixer.setVolume(music, 0);
    int fired = 0;
    mixer.setSync(
        music, kAudioSyncSlideEnd | kAudioSyncOneShot,
        [](AudioHandle, AudioHandle, uint32_t, void* user) { ++*static_cast<int*>(user); }, &fired);
    // The ramp starts with the next mixed frame: frame i has volume i / 4410, so frame 2205 gives
    // 5000. After 4409 frames the slide is one frame short of its end.
    mixer.slideVolume(music, 100, 100);  // 4410 frames
    mixer.play(music, true);
    auto out = mix(4409);
    for (size_t i : {0u, 1u, 441u, 2205u, 4000u, 4408u}) EXPECT_NEAR(left(out, i), 10000.0 * i / 4410, 1.0) << i;
    EXPECT_TRUE(mixer.channelInfo(music).sliding);
    // Nothing is due yet. The next single frame completes the slide, which pins the sync to the
    // exact frame.
    EXPECT_EQ(mixer.runDueSyncs(), 0);
    mix(1);
    EXPECT_FALSE(mixer.channelInfo(music).sliding);
    EXPECT_FLOAT_EQ(mixer.channelInfo(music).volume, 1.0f);
    EXPECT_EQ(mixer.runDueSyncs(), 1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(left(mix(1), 0), 10000);
    // One-shot: a second slide's end calls nothing.
    mixer.slideVolume(music, 50, 10);
    mix(441);
    EXPECT_EQ(mixer.runDueSyncs(), 0);
    EXPECT_EQ(left(mix(1), 0), 5000);
}

TEST_F(SlideTest, SlideToMinusTwoFadesOutThenStops) {
    AudioHandle music = stream(monoWav(constant(44100, 10000)));
    mixer.play(music, true);
    mixer.slideVolume(music, kAudioSlideToStop, 10);  // 441 frames
    // Twice the slide's length. At frame 220 the volume is 1 - 220 / 441, about half; from frame
    // 441 on the stream is silent and stopped.
    auto out = mix(882);
    EXPECT_NEAR(left(out, 220), 5000, 25);
    EXPECT_EQ(left(out, 441), 0);
    EXPECT_EQ(state(music), State::Stopped);
    // Played again it sounds at the volume the fade left: silence until set.
    mixer.play(music, true);
    EXPECT_EQ(left(mix(1), 0), 0);
    mixer.setVolume(music, 100);
    EXPECT_EQ(left(mix(1), 0), 10000);
}

TEST_F(SlideTest, SlidesRunOnTheClockWhetherPlayingOrNot) {
    AudioHandle paused = stream(monoWav(constant(44100, 100)));
    AudioHandle stopped = stream(monoWav(constant(44100, 100)));
    mixer.play(paused, true);
    // One stream was paused and the other never played. Neither gives sound, yet both slides must
    // run out within the 882 frames that 20 ms take.
    mixer.pause(paused);
    std::atomic<int> fired{0};
    auto count = [](AudioHandle, AudioHandle, uint32_t, void* user) { ++*static_cast<std::atomic<int>*>(user); };
    for (AudioHandle channel : {paused, stopped}) {
        mixer.setSync(channel, kAudioSyncSlideEnd | kAudioSyncOneShot, count, &fired);
        mixer.slideVolume(channel, kAudioSlideToStop, 20);
    }
    mix(882);
    EXPECT_EQ(mixer.runDueSyncs(), 2);
    EXPECT_EQ(fired, 2);
    // The slide's stop applies to a paused stream as well, so it is no longer merely paused.
    EXPECT_EQ(state(paused), State::Stopped);
}

TEST_F(SlideTest, NewSlideOrSetVolumeReplacesARunningSlide) {
    AudioHandle music = stream(monoWav(constant(44100, 10000)));
    int fired = 0;
    mixer.setSync(
        music, kAudioSyncSlideEnd, [](AudioHandle, AudioHandle, uint32_t, void* user) { ++*static_cast<int*>(user); },
        &fired);  // not one-shot: every end
    mixer.play(music, true);
    mixer.slideVolume(music, 0, 100);
    // 2205 of 4410 frames bring the volume from 100 to 50, and the new slide has to start from
    // there, not from 0 or 100.
    mix(2205);
    mixer.slideVolume(music, 100, 10);  // from halfway, back up over 441 frames
    EXPECT_NEAR(left(mix(1), 0), 5000, 2);
    mix(440);
    // One end only: the frame above and these 440 complete the second slide's 441, and the slide
    // it replaced reports none.
    EXPECT_EQ(mixer.runDueSyncs(), 1);
    mixer.slideVolume(music, 0, 100);
    mix(100);
    mixer.setVolume(music, 30);  // cancels without an end
    // Runs past the 4310 frames the cancelled slide had left, so an end that was still pending
    // would show up here.
    mix(5000);
    EXPECT_EQ(mixer.runDueSyncs(), 0);
    EXPECT_EQ(left(mix(1), 0), 3000);
    mixer.slideVolume(music, 60, 0);  // at once, and it ends at once
    // The end of a zero-length slide is due without any mixing in between.
    EXPECT_EQ(mixer.runDueSyncs(), 1);
    EXPECT_EQ(left(mix(1), 0), 6000);
    EXPECT_EQ(fired, 2 + 0 + 0 + 0 + 0);
}

class ChannelTest : public MixerFixture {};

TEST_F(ChannelTest, SecondPlayRestartsTheOnePlayback) {
    AudioHandle effect = sample(monoWav(ramp(1000, 10)));
    AudioHandle channel = mixer.sampleChannel(effect, false);
    mixer.play(channel, true);
    // The ramp makes the value tell the position: after 500 frames the last one is number 499,
    // hence 4990.
    EXPECT_EQ(left(mix(500), 499), 4990);
    EXPECT_EQ(mixer.sampleChannel(effect, false), channel);  // taken over
    mixer.play(channel, true);
    auto out = mix(1000);
    EXPECT_EQ(left(out, 0), 0);
    EXPECT_EQ(left(out, 999), 9990);
    EXPECT_EQ(state(channel), State::Stopped);
    // Without the take-over flag a playing sample gives no channel, and onlyNew never takes over.
    AudioHandle plain = sample(monoWav(ramp(1000, 10)), 0);
    AudioHandle first = mixer.sampleChannel(plain, false);
    mixer.play(first, true);
    EXPECT_EQ(mixer.sampleChannel(plain, false), 0u);
    // The one playback is made busy again, so asking for a new channel only must fail even though
    // the sample has the take-over flag.
    mixer.play(channel, true);
    EXPECT_EQ(mixer.sampleChannel(effect, true), 0u);
}

TEST_F(ChannelTest, LoopingSampleLoopsUntilStoppedAndStopStopsEveryPlayback) {
    AudioHandle effect = sample(monoWav(ramp(100, 10)), kAudioLoop | kAudioSampleTakeOverFurthest, 2);
    AudioHandle a = mixer.sampleChannel(effect, false);
    mixer.play(a, true);
    mix(50);
    // The first playback is busy but the sample allows two, so this must be a second channel and
    // not a take-over.
    AudioHandle b = mixer.sampleChannel(effect, false);
    EXPECT_NE(a, b);
    mixer.play(b, true);
    // a starts at 50 and b at 0, so frame 0 is 500 + 0 and frame 50 is 0 + 500. 1000 frames are
    // ten full loops, which puts both back where they were: a at 50, b at 0.
    auto out = mix(1000);
    EXPECT_EQ(left(out, 0), 500 + 0);
    EXPECT_EQ(left(out, 50), 0 + 500);  // a wrapped to its start while b is halfway
    EXPECT_EQ(state(a), State::Playing);
    // Both busy: the one furthest along (b, at 50 of 100 against a at 0... ) is taken over.
    mix(30);  // a at 80, b at 30
    // With a at 80 and b at 30, a is furthest along and its handle comes back.
    EXPECT_EQ(mixer.sampleChannel(effect, false), a);
    mixer.play(a, true);
    // Stopping by the sample's handle has to reach both of its playbacks, whichever channel was
    // played last.
    mixer.stopSample(effect);
    EXPECT_EQ(state(a), State::Stopped);
    EXPECT_EQ(state(b), State::Stopped);
    EXPECT_EQ(left(mix(10), 5), 0);
}

TEST_F(ChannelTest, PauseKeepsThePositionAndStreamsLoop) {
    AudioHandle music = stream(monoWav(ramp(1000, 10)));
    mixer.play(music, true);
    mix(300);
    EXPECT_TRUE(mixer.pause(music));
    // A channel that is already paused can't be paused again, and the result says so.
    EXPECT_FALSE(mixer.pause(music));
    EXPECT_EQ(left(mix(100), 50), 0);
    mixer.play(music, false);
    // Playback goes on at frame 300, so 700 frames remain: index 699 is the last, 9990, and index
    // 700 is the first of the next loop.
    auto out = mix(800);
    EXPECT_EQ(left(out, 0), 3000);
    EXPECT_EQ(left(out, 699), 9990);
    EXPECT_EQ(left(out, 700), 0);  // looped
    EXPECT_EQ(left(out, 799), 990);
    mixer.play(music, true);
    EXPECT_EQ(left(mix(2), 1), 10);

    AudioHandle once = stream(monoWav(ramp(100, 10)), 0);
    mixer.play(once, true);
    mix(200);
    EXPECT_EQ(state(once), State::Stopped);
    // The looping stream would otherwise sound under the other one and spoil the values read
    // below.
    mixer.pause(music);
    mixer.play(once, false);  // at its end: from the start again
    EXPECT_EQ(left(mix(2), 1), 10);
}

class SyncTest : public MixerFixture {};

TEST_F(SyncTest, FreedStreamGetsNoSync) {
    AudioHandle music = stream(monoWav(constant(44100, 100)));
    int fired = 0;
    mixer.setSync(
        music, kAudioSyncSlideEnd | kAudioSyncOneShot,
        [](AudioHandle, AudioHandle, uint32_t, void* user) { ++*static_cast<int*>(user); }, &fired);
    mixer.slideVolume(music, 0, 1);
    // 1 ms is about 44 frames, so the slide has ended, but its procedure hasn't been called yet.
    mix(100);                              // the sync is due ...
    // Freeing must also drop a sync that is already due: the owner may release the user data next,
    // and a late call would be handed a dead pointer.
    EXPECT_TRUE(mixer.freeStream(music));  // ... and the stream goes first
    EXPECT_EQ(mixer.runDueSyncs(), 0);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(mixer.freeStream(music));
    EXPECT_FALSE(mixer.play(music, true));
    EXPECT_EQ(mixer.setSync(
                  music, kAudioSyncSlideEnd, [](AudioHandle, AudioHandle, uint32_t, void*) {}, nullptr),
              0u);
}

// A procedure running on another thread: freeing its stream waits for it.
TEST_F(SyncTest, FreeWaitsForARunningProcedure) {
    // entered tells the test that the procedure is inside, release lets it go on, and finished
    // shows whether it got to its end before freeStream returned.
    struct Shared {
        std::promise<void> entered;
        std::promise<void> release;
        std::atomic<bool> finished{false};
    } shared;
    AudioHandle music = stream(monoWav(constant(44100, 100)));
    mixer.setSync(
        music, kAudioSyncSlideEnd | kAudioSyncOneShot,
        [](AudioHandle, AudioHandle, uint32_t, void* user) {
            auto* s = static_cast<Shared*>(user);
            s->entered.set_value();
            s->release.get_future().wait();
            s->finished = true;
        },
        &shared);
    // A zero-length slide makes the sync due at once, so no mixing is needed before the second
    // thread runs it.
    mixer.slideVolume(music, 0, 0);
    std::thread syncThread([&] { mixer.runDueSyncs(); });
    // Without this wait the stream could be freed before the procedure starts; the sync would be
    // dropped and there would be nothing to wait for.
    shared.entered.get_future().wait();
    // The release has to come from a third thread, because this one is blocked in freeStream until
    // the procedure ends. The delay gives freeStream time to start waiting.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        shared.release.set_value();
    });
    mixer.freeStream(music);
    EXPECT_TRUE(shared.finished);
    // Both threads use shared, a local variable, so they are joined before it goes.
    releaser.join();
    syncThread.join();
}

TEST_F(SyncTest, ProcedureMayFreeItsOwnStreamAndCallTheMixer) {
    struct Context {
        AudioMixer* mixer;
        AudioHandle stream;
        bool freed;
    } context{&mixer, stream(monoWav(constant(44100, 100))), false};
    mixer.setSync(
        context.stream, kAudioSyncSlideEnd | kAudioSyncOneShot,
        [](AudioHandle, AudioHandle channel, uint32_t, void* user) {
            auto* c = static_cast<Context*>(user);
            // This slide ends at once too, but the sync was one-shot and has been used, so
            // runDueSyncs still counts a single call.
            c->mixer->slideVolume(channel, 100, 0);
            // Freeing waits for a running procedure when another thread asks, but here the caller
            // is that procedure: waiting for itself would never end.
            c->freed = c->mixer->freeStream(channel);
        },
        &context);
    mixer.slideVolume(context.stream, 0, 5);
    mix(500);
    EXPECT_EQ(mixer.runDueSyncs(), 1);
    EXPECT_TRUE(context.freed);
}

TEST_F(SyncTest, OnlySlideEndSyncsAreTaken) {
    AudioHandle music = stream(monoWav(constant(100, 100)));
    auto proc = [](AudioHandle, AudioHandle, uint32_t, void*) {};
    // An unknown sync type and a null procedure are each refused with handle 0, so a caller can
    // tell that no call will ever come.
    EXPECT_EQ(mixer.setSync(music, 2, proc, nullptr), 0u);
    EXPECT_EQ(mixer.setSync(music, kAudioSyncSlideEnd, nullptr, nullptr), 0u);
    EXPECT_NE(mixer.setSync(music, kAudioSyncSlideEnd, proc, nullptr), 0u);
}

}  // namespace
