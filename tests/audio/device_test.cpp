// The BASS_* calls on a real device: the no-sound device's clock and SDL's
// dummy driver (the tests' environment sets SDL_AUDIODRIVER=dummy).
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "Audio.h"
#include "audio_test_data.h"

using namespace audio_test;
using Clock = std::chrono::steady_clock;

namespace {

// Runs the BASS_* calls against a device with its own clock, so mixing and sync procedures happen
// on other threads while the test thread waits or calls in. SlideEnd is the usual probe: its proc
// records the time and counts on the sync thread, and waitFor polls the count from the test
// thread. A test opens its device itself and the fixture closes it in TearDown. Handles, return
// values and mixed levels are checked for calls before, during and after the device's life.
struct SlideEnd {
    std::atomic<int> count{0};
    std::atomic<Clock::rep> at{0};
    static void proc(AudioHandle, AudioHandle, uint32_t, void* user) {
        auto* self = static_cast<SlideEnd*>(user);
        // The time is stored before the count goes up, so a waiter that has seen the count reach n
        // also finds the time of that call.
        self->at = Clock::now().time_since_epoch().count();
        ++self->count;
    }
    // Generous: only the lower bound of a slide's time is exact.
    bool waitFor(int n, std::chrono::seconds limit = std::chrono::seconds(10)) const {
        auto end = Clock::now() + limit;
        while (count < n && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The count is read once more after the loop, so a call that lands just at the time limit
        // still counts.
        return count >= n;
    }
};

class DeviceTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the device is gone before the music
    // block that streams read from. Its result is ignored because some tests have no device open
    // by then.
    void TearDown() override { BASS_Free(); }
    Block music = monoWav(constant(44100, 1000));
};

TEST_F(DeviceTest, CallsWithoutADeviceFailQuietly) {
    EXPECT_FALSE(BASS_Free());
    EXPECT_FALSE(BASS_SetConfig(kAudioConfigStreamVolume, 50));
    EXPECT_EQ(BASS_SampleLoad(true, music.data(), 0, static_cast<uint32_t>(music.size()), 1, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(true, music.data(), 0, music.size(), kAudioLoop), 0u);
    EXPECT_FALSE(BASS_ChannelPlay(1, true));
    // Code that reaches for the device's mixer gets null until BASS_Init has succeeded.
    EXPECT_EQ(platform::audioDeviceMixer(), nullptr);
    EXPECT_FALSE(BASS_Init(7, 44100, 0, nullptr, nullptr));
}

TEST_F(DeviceTest, NoSoundDeviceEndsSlidesOnTime) {
    ASSERT_TRUE(BASS_Init(kAudioNoSoundDevice, 44100, 0, nullptr, nullptr));
    // A second BASS_Init is refused while a device is open; BASS_Free has to come first.
    EXPECT_FALSE(BASS_Init(kAudioNoSoundDevice, 44100, 0, nullptr, nullptr));
    EXPECT_TRUE(BASS_SetConfig(kAudioConfigStreamVolume, 100));
    EXPECT_FALSE(BASS_SetConfig(99, 1));
    AudioHandle stream = BASS_StreamCreateFile(true, music.data(), 0, music.size(), kAudioWideNames | kAudioLoop);
    ASSERT_NE(stream, 0u);
    SlideEnd end;
    // The sync is set before the slide starts, so the slide's end can't pass unnoticed.
    ASSERT_NE(BASS_ChannelSetSync(stream, kAudioSyncSlideEnd | kAudioSyncOneShot, 0, SlideEnd::proc, &end), 0u);
    auto start = Clock::now();
    ASSERT_TRUE(BASS_ChannelSlideAttributes(stream, kAudioKeepFrequency, 0, kAudioKeepPan, 100));
    BASS_ChannelPlay(stream, true);
    ASSERT_TRUE(end.waitFor(1));
    // The silent clock moves in steps of about 10 ms: a slide starts between two.
    EXPECT_GE(Clock::time_point(Clock::duration(end.at.load())) - start, std::chrono::milliseconds(85));
    // Three steps or so of the silent clock pass here, enough for a sync that wrongly stayed armed
    // to be called a second time.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(end.count, 1);
    EXPECT_TRUE(BASS_StreamFree(stream));
}

TEST_F(DeviceTest, SdlDeviceMixesAndFiresSyncs) {
    ASSERT_TRUE(BASS_Init(kAudioDefaultDevice, 44100, kAudioInitLatency, nullptr, nullptr)) << "SDL dummy audio";
    AudioHandle sample = BASS_SampleLoad(true, music.data(), 0, static_cast<uint32_t>(music.size()), 1,
                                         kAudioWideNames | kAudioSampleTakeOverFurthest);
    ASSERT_NE(sample, 0u);
    AudioHandle channel = BASS_SampleGetChannel(sample, false);
    ASSERT_NE(channel, 0u);
    EXPECT_TRUE(BASS_ChannelPlay(channel, true));
    SlideEnd end;
    BASS_ChannelSetSync(channel, kAudioSyncSlideEnd | kAudioSyncOneShot, 0, SlideEnd::proc, &end);
    BASS_ChannelSlideAttributes(channel, kAudioKeepFrequency, 50, kAudioKeepPan, 30);
    EXPECT_TRUE(end.waitFor(1));
    // Stopping goes through the sample's handle, yet it is the channel taken from that sample that
    // must end up stopped.
    EXPECT_TRUE(BASS_SampleStop(sample));
    EXPECT_EQ(platform::audioDeviceMixer()->channelInfo(channel).state, platform::AudioMixer::ChannelState::Stopped);
    EXPECT_TRUE(BASS_SampleFree(sample));
    EXPECT_FALSE(BASS_SampleFree(sample));
}

TEST_F(DeviceTest, HandlesFromBeforeFreeNameNothingAfterward) {
    ASSERT_TRUE(BASS_Init(kAudioNoSoundDevice, 44100, 0, nullptr, nullptr));
    AudioHandle old = BASS_StreamCreateFile(true, music.data(), 0, music.size(), kAudioLoop);
    SlideEnd end;
    BASS_ChannelSetSync(old, kAudioSyncSlideEnd, 0, SlideEnd::proc, &end);
    // Five seconds is far longer than the test, so the slide is still running when the device is
    // freed.
    BASS_ChannelSlideAttributes(old, -1, 0, -101, 5000);
    ASSERT_TRUE(BASS_Free());  // the pending slide's sync is dropped
    ASSERT_TRUE(BASS_Init(kAudioNoSoundDevice, 44100, 0, nullptr, nullptr));
    AudioHandle fresh = BASS_StreamCreateFile(true, music.data(), 0, music.size(), kAudioLoop);
    // Were handle numbers reused after a new BASS_Init, the old handle would name the fresh stream
    // and the two calls below would act on it.
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(BASS_ChannelPlay(old, true));
    EXPECT_FALSE(BASS_StreamFree(old));
    EXPECT_EQ(end.count, 0);
}

// The options hold volumes as ints: a negative one must not wrap to a huge
// unsigned volume and play at full volume.
TEST_F(DeviceTest, NegativeVolumesAreSilenceAndLargeOnesFull) {
    ASSERT_TRUE(BASS_Init(kAudioNoSoundDevice, 44100, 0, nullptr, nullptr));
    Block loud = monoWav(constant(44100, 8000));
    AudioHandle sample = BASS_SampleLoad(true, loud.data(), 0, static_cast<uint32_t>(loud.size()), 1, kAudioLoop);
    AudioHandle channel = BASS_SampleGetChannel(sample, false);
    ASSERT_TRUE(BASS_ChannelPlay(channel, true));
    // Pulls one frame straight from the device's mixer. The device's clock pulls frames too, but
    // the sound is constant and loops, so any frame shows the current level.
    auto level = [] {
        int16_t frame[2];
        platform::audioDeviceMixer()->mix(frame, 1);
        return frame[0];
    };
    const int negative = -5;
    // The cast turns -5 into 4294967291. The layer has to read it as a negative number again,
    // since merely capping it would give full volume.
    EXPECT_TRUE(BASS_SetConfig(kAudioConfigSampleVolume, static_cast<uint32_t>(negative)));
    EXPECT_EQ(level(), 0);
    EXPECT_TRUE(BASS_SetConfig(kAudioConfigSampleVolume, 1000));
    EXPECT_EQ(level(), 8000);
    EXPECT_TRUE(BASS_ChannelSetAttributes(channel, kAudioKeepFrequency, -30, kAudioKeepPan));
    EXPECT_EQ(level(), 0);
    EXPECT_TRUE(BASS_ChannelSetAttributes(channel, kAudioKeepFrequency, 250, kAudioKeepPan));
    EXPECT_EQ(level(), 8000);
    // A slide of zero length takes effect at once, so the next frame is already silent; this
    // checks the lower limit on the slide's path too.
    EXPECT_TRUE(BASS_ChannelSlideAttributes(channel, kAudioKeepFrequency, -30, kAudioKeepPan, 0));
    EXPECT_EQ(level(), 0);
}

// Threads still running at exit would abort the program.
TEST_F(DeviceTest, ProgramMayEndWithoutFreeingTheDevice) {
    // In this style the child process starts the test binary anew instead of going on from a fork,
    // so its audio threads start in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int device : {kAudioNoSoundDevice, kAudioDefaultDevice}) {
        SCOPED_TRACE(device);
        // Code 3 tells a device that didn't open from a clean end. std::exit doesn't destroy local
        // variables, so the block stays readable for the stream that is still playing during
        // shutdown.
        EXPECT_EXIT(
            {
                if (!BASS_Init(device, 44100, 0, nullptr, nullptr)) std::exit(3);
                Block music = monoWav(constant(44100, 1000));
                AudioHandle stream = BASS_StreamCreateFile(true, music.data(), 0, music.size(), kAudioLoop);
                BASS_ChannelPlay(stream, true);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// Main thread and sync thread both in the layer: a procedure that calls back
// in while the main thread holds a lock of its own and calls in too.
TEST_F(DeviceTest, ProceduresCallBackWhileTheMainThreadHoldsItsLock) {
    ASSERT_TRUE(BASS_Init(kAudioNoSoundDevice, 44100, 0, nullptr, nullptr));
    struct Context {
        std::recursive_mutex lock;
        AudioHandle stream;
        std::atomic<int> ends{0};
    } context;
    context.stream = BASS_StreamCreateFile(true, music.data(), 0, music.size(), kAudioLoop);
    auto proc = [](AudioHandle, AudioHandle channel, uint32_t, void* user) {
        auto* c = static_cast<Context*>(user);
        // If the layer called procedures with its own lock held, the sync thread would wait here
        // for the main thread, which waits inside the layer for the sync thread: a deadlock.
        std::lock_guard<std::recursive_mutex> hold(c->lock);
        ++c->ends;
        BASS_ChannelSetAttributes(channel, kAudioKeepFrequency, 100, kAudioKeepPan);
    };
    BASS_ChannelSetSync(context.stream, kAudioSyncSlideEnd, 0, proc, &context);
    auto until = Clock::now() + std::chrono::milliseconds(300);
    while (Clock::now() < until) {
        std::lock_guard<std::recursive_mutex> hold(context.lock);
        // Slides of 1 ms keep ends coming due while this thread holds the lock, so both threads
        // want it again and again during the 300 ms.
        BASS_ChannelSlideAttributes(context.stream, -1, 50, -101, 1);
        BASS_ChannelPlay(context.stream, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The lock is free now, so a procedure that was waiting for it can finish before the count is
    // read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GT(context.ends, 0);
    // The procedure holds a pointer to context, a local variable, so the stream goes before
    // context does.
    EXPECT_TRUE(BASS_StreamFree(context.stream));
}

}  // namespace
