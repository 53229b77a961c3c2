// Sound effects loaded from the archive and played on the no-sound device.
#include "audio_node_fixture.h"
#include "audio/xuiSFX.h"

using namespace audio_test;

namespace {

class SoundEffectTest : public AudioNodeFixture {
protected:
    // Asks the device's mixer afresh on each call, so a waitUntil condition built on it sees
    // playback advance. The effect needs a channel first, which is why the tests call it only
    // after play().
    AudioMixer::ChannelInfo effectInfo(const lum::xuiSFX& sfx) const {
        return platform::audioDeviceMixer()->channelInfo(sfx.getChannel());
    }
};

TEST_F(SoundEffectTest, PlayStartsFromTheBeginningAndAgainWhileSounding) {
    lum::xuiSFX click;
    click.load(L"sfx/click.wav");
    ASSERT_NE(click.getSample(), 0u);
    click.play();
    AudioHandle channel = click.getChannel();
    ASSERT_NE(channel, 0u);
    EXPECT_EQ(effectInfo(click).state, AudioMixer::ChannelState::Playing);
    click.play();
    // The second play() restarts the same channel instead of layering a second one, so its start
    // count reaches 2.
    EXPECT_EQ(click.getChannel(), channel);  // one playback, taken over
    EXPECT_EQ(effectInfo(click).starts, 2u);
    EXPECT_TRUE(waitUntil([&] { return effectInfo(click).state == AudioMixer::ChannelState::Stopped; }));
    // Exactly one length of the sound, 4410 frames: the restart reset the count, so frames from
    // the first play aren't added.
    EXPECT_EQ(effectInfo(click).played, 4410u);
}

TEST_F(SoundEffectTest, LoopingEffectSoundsUntilItsSampleIsStopped) {
    lum::xuiSFX ticking;
    ticking.setLoop(true);
    ticking.load(L"sfx/click.wav");
    ticking.play();
    // More than 13230 frames can only come from looping, since a single pass ends at 4410.
    ASSERT_TRUE(waitUntil([&] { return effectInfo(ticking).played > 3 * 4410; }));
    EXPECT_EQ(effectInfo(ticking).state, AudioMixer::ChannelState::Playing);
    ticking.play();
    // Playing again rewinds a looping effect too, and its count starts over from zero.
    EXPECT_EQ(effectInfo(ticking).played, 0u);
    // Stopping goes through the sample handle, yet it ends the channel that play() started from
    // it.
    EXPECT_TRUE(BASS_SampleStop(ticking.getSample()));
    EXPECT_EQ(effectInfo(ticking).state, AudioMixer::ChannelState::Stopped);
}

TEST_F(SoundEffectTest, EffectsThatCantSoundStaySilent) {
    lum::xuiSFX loose, junk, missing;
    loose.load(platform::fromUtf8("std:" + content.dir.file("sfx/click.wav")).c_str());
    junk.load(L"music/broken.wav");
    // The load throws, but the object stays usable: below, it acts like the two whose loads fail
    // quietly, with both handles zero.
    EXPECT_THROW(missing.load(L"sfx/none.wav"), IOException);
    for (lum::xuiSFX* sfx : {&loose, &junk, &missing}) {
        EXPECT_EQ(sfx->getSample(), 0u);
        sfx->play();
        EXPECT_EQ(sfx->getChannel(), 0u);
    }
}

TEST_F(SoundEffectTest, WithoutADeviceEverythingIsQuiet) {
    BASS_Free();
    lum::xuiSFX click;
    click.load(L"sfx/click.wav");
    click.play();
    EXPECT_EQ(click.getSample(), 0u);
    lum::xuiAudioStream music;
    music.load(L"music/a.wav");
    EXPECT_FALSE(music.hasSound());
    lum::xuiMusicTrack track;
    track.setStream(&music);
    track.setTrackName(L"T");
    player.addTrack(&track);
    player.play(L"T");
    // Checked without waiting: with no sound to fade in, the track becomes current within play()
    // itself.
    EXPECT_EQ(player.getCurrentTrack(), &track);
}

}  // namespace
