// The music player on the no-sound device: the track changes, pauses and
// edge cases its design lists, and the sequences that must never leave it
// stuck or silent.
#include "audio_node_fixture.h"

using namespace audio_test;

namespace {

enum { A, B, C, Broken, Nothing };

class MusicPlayerTest : public AudioNodeFixture {};

TEST_F(MusicPlayerTest, FirstPlayFadesInAtOnce) {
    player.play(L"A");
    EXPECT_EQ(player.getPendingTrack(), &tracks[A]);
    EXPECT_EQ(player.getCurrentTrack(), nullptr);
    EXPECT_TRUE(isPlaying(streams[A]));
    EXPECT_EQ(info(streams[A]).starts, 1u);
    waitSettled();
    expectPlaying(A);
}

TEST_F(MusicPlayerTest, ChangeFadesTheOldTrackOutBeforeTheNewOneStarts) {
    playSettled(L"A");
    player.play(L"B");
    EXPECT_EQ(player.getFadingOutTrack(), &tracks[A]);
    EXPECT_EQ(player.getPendingTrack(), &tracks[B]);
    EXPECT_FALSE(isPlaying(streams[B]));
    // B is read before A: once B has started, A must have stopped already.
    ASSERT_TRUE(waitUntil([&] {
        bool bPlays = isPlaying(streams[B]);
        EXPECT_FALSE(bPlays && isPlaying(streams[A])) << "the tracks overlap";
        return settled();
    }));
    expectPlaying(B);
    EXPECT_EQ(info(streams[B]).starts, 1u);
}

TEST_F(MusicPlayerTest, RequestDuringAChangeIsDroppedAndLaterOnesWork) {
    playSettled(L"A");
    player.play(L"B");
    player.play(L"C");  // dropped: B is still waiting to fade in
    waitSettled();
    expectPlaying(B);
    EXPECT_EQ(info(streams[C]).starts, 0u);
    playSettled(L"C");  // the change has passed its fade-in: a new change
    expectPlaying(C);
}

TEST_F(MusicPlayerTest, AskingForTheCurrentTrackStartsItAgain) {
    playSettled(L"A");
    playSettled(L"A");
    expectPlaying(A);
    EXPECT_EQ(info(streams[A]).starts, 2u);
}

TEST_F(MusicPlayerTest, UnknownOrDifferentlyCasedNameDoesNothing) {
    playSettled(L"A");
    player.play(L"a");
    player.play(L"Z");
    EXPECT_EQ(player.getFadingOutTrack(), nullptr);
    expectPlaying(A);
}

TEST_F(MusicPlayerTest, PauseFadesOutAndResumeGoesOnWhereItPaused) {
    playSettled(L"A");
    player.pause();
    ASSERT_TRUE(waitUntil([&] { return streams[A].isPaused(); }));
    EXPECT_EQ(info(streams[A]).state, AudioMixer::ChannelState::Paused);
    EXPECT_FLOAT_EQ(info(streams[A]).volume, 0.0f);
    uint64_t position = info(streams[A]).played;
    player.resume();
    waitSettled();
    expectPlaying(A);
    EXPECT_EQ(info(streams[A]).starts, 1u);
    EXPECT_GE(info(streams[A]).played, position);
}

TEST_F(MusicPlayerTest, ResumeOfATrackThatIsNotPausedRestartsIt) {
    playSettled(L"A");
    player.resume();
    waitSettled();
    expectPlaying(A);
    EXPECT_EQ(info(streams[A]).starts, 2u);
}

TEST_F(MusicPlayerTest, ResumeWhilePauseIsFadingGoesOnPlaying) {
    playSettled(L"A");
    player.setFadeOutInterval(0.5f);
    player.pause();
    player.resume();
    waitSettled();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a late pause would show by now
    expectPlaying(A);
    EXPECT_FALSE(streams[A].isPaused());
    EXPECT_EQ(info(streams[A]).starts, 1u);  // went on, no restart
}

// Paused and still fading, paused to the end: either way the next track follows.
TEST_F(MusicPlayerTest, ChangeAfterPauseEndsWithTheNewTrack) {
    for (bool waitForPause : {false, true}) {
        SCOPED_TRACE(waitForPause ? "paused" : "pause fading");
        playSettled(L"A");
        player.pause();
        if (waitForPause) {
            ASSERT_TRUE(waitUntil([&] { return streams[A].isPaused(); }));
        }
        playSettled(L"B");
        expectPlaying(B);
        EXPECT_EQ(info(streams[A]).state, AudioMixer::ChannelState::Stopped);
        playSettled(L"A");
        expectPlaying(A);
    }
}

TEST_F(MusicPlayerTest, PauseDuringAChangeHoldsTheNewTrackAfterItsFadeIn) {
    playSettled(L"A");
    player.play(L"B");
    player.pause();
    ASSERT_TRUE(waitUntil([&] { return streams[B].isPaused(); }));
    waitSettled();
    EXPECT_EQ(player.getCurrentTrack(), &tracks[B]);
    EXPECT_EQ(info(streams[A]).state, AudioMixer::ChannelState::Stopped);
    player.resume();
    waitSettled();
    expectPlaying(B);
    // Paused and resumed before the change ends: the change simply completes.
    player.play(L"C");
    player.pause();
    player.resume();
    waitSettled();
    expectPlaying(C);
}

TEST_F(MusicPlayerTest, ResumeDuringAChangeLeavesOneTrackPlaying) {
    playSettled(L"A");
    player.play(L"B");
    player.resume();
    waitSettled();
    expectPlaying(B);
}

TEST_F(MusicPlayerTest, TrackWithoutSoundIsSilenceAndNeverJams) {
    EXPECT_FALSE(tracks[Broken].hasSound());
    for (int silent : {Broken, Nothing}) {
        SCOPED_TRACE(silent);
        playSettled(L"A");
        player.play(silent == Broken ? L"Broken" : L"Nothing");
        waitSettled();
        EXPECT_EQ(player.getCurrentTrack(), &tracks[silent]);
        EXPECT_FALSE(isPlaying(streams[A]));
        player.pause();
        player.resume();
        EXPECT_EQ(player.getCurrentTrack(), &tracks[silent]);
        playSettled(L"B");  // nothing to fade out: B fades in at once
        expectPlaying(B);
        player.play(silent == Broken ? L"Broken" : L"Nothing");
        playSettled(L"C");  // dropped: B is still fading out
        EXPECT_EQ(player.getCurrentTrack(), &tracks[silent]);
        playSettled(L"C");
        expectPlaying(C);
    }
}

TEST_F(MusicPlayerTest, FadeOutCurrentStopsTheMusic) {
    playSettled(L"A");
    player.fadeOutCurrent();
    EXPECT_EQ(player.getFadingOutTrack(), &tracks[A]);
    waitSettled();
    EXPECT_EQ(player.getCurrentTrack(), nullptr);
    EXPECT_FALSE(isPlaying(streams[A]));
    playSettled(L"B");
    expectPlaying(B);
}

TEST_F(MusicPlayerTest, StreamOperationsWithoutSoundDoNothing) {
    lum::xuiAudioStream& broken = streams[Broken];
    broken.play(0, 1, 0.01f);
    broken.playNotify(0, 1, 0.01f, &player);
    broken.fadeOutAndStop(0.01f, &player);
    broken.fadeTo(lum::xuiMusicPlayer::onPauseDone, 0, 0.01f, &player);
    broken.pause();
    EXPECT_FALSE(broken.hasPendingCallback());
    EXPECT_TRUE(settled());
}

// Quitting during a track change: the document deletes the player while a
// fade of one of its streams runs, or its streams first and then the player.
TEST_F(MusicPlayerTest, DeletedPlayerGetsNoCallbackAfterward) {
    playSettled(L"A");
    player.setFadeOutInterval(0.05f);
    auto doomed = std::make_unique<lum::xuiMusicPlayer>();
    doomed->setFadeInInterval(0.05f);
    doomed->setFadeOutInterval(0.05f);
    for (auto& track : tracks) doomed->addTrack(&track);
    doomed->play(L"A");
    ASSERT_TRUE(waitUntil([&] { return doomed->getCurrentTrack() == &tracks[A]; }));
    doomed->play(L"B");  // A fades out, with the player's callback waiting
    doomed->pause();     // and a pause waits for the change
    EXPECT_TRUE(streams[A].hasPendingCallback());
    doomed.reset();
    for (const auto& stream : streams) EXPECT_FALSE(stream.hasPendingCallback());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the fade ends: nothing reaches the freed player
    EXPECT_FALSE(isPlaying(streams[B]));

    // Streams deleted first, mid-fade, then their player.
    auto stream = std::make_unique<lum::xuiAudioStream>();
    stream->load(L"music/c.wav");
    lum::xuiMusicTrack track;
    track.setTrackName(L"T");
    track.setStream(stream.get());
    auto last = std::make_unique<lum::xuiMusicPlayer>();
    last->setFadeInInterval(0.05f);
    last->addTrack(&track);
    last->play(L"T");
    EXPECT_TRUE(stream->hasPendingCallback());
    stream.reset();
    last.reset();
}

TEST_F(MusicPlayerTest, LooseDiskFileGivesNoSoundAndMissingEntryThrows) {
    lum::xuiAudioStream loose;
    loose.load(platform::fromUtf8("std:" + content.dir.file("music/a.wav")).c_str());
    EXPECT_FALSE(loose.hasSound());
    lum::xuiAudioStream missing;
    EXPECT_THROW(missing.load(L"music/none.wav"), IOException);
}

}  // namespace
