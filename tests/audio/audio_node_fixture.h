#pragma once
// The audio nodes on the no-sound device over a real archive: streams a, b,
// c (one second each), a stream over a block that doesn't decode, tracks
// "A", "B", "C", "Broken" and "Nothing" (no stream) and a player with short
// fades. Waits are generous; only the order of events is asserted.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "Audio.h"
#include "base/Exception.h"
#include "audio_test_data.h"
#include "base/GlobalCriticalSection.h"
#include "Text.h"
#include "audio/xuiAudioStream.h"
#include "audio/xuiMusicPlayer.h"
#include "audio/xuiMusicTrack.h"

namespace audio_test {

using platform::AudioMixer;

// Sound files packed into the archive: music/*.wav, sfx/*.wav, and junk.
struct AudioContent {
    AudioContent() {
        put("music/a.wav", monoWav(constant(44100, 1000)));
        put("music/b.wav", monoWav(constant(44100, 2000)));
        put("music/c.wav", monoWav(constant(44100, 3000)));
        put("music/broken.wav", Block{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
        put("sfx/click.wav", monoWav(constant(4410, 500)));
    }
    void put(const std::string& name, const Block& block) const {
        testing_support::writeFile(dir.file(name), std::string(block.begin(), block.end()));
    }
    testing_support::TempDir dir;
};

// The device and the global critical section, for the life of a test.
struct AudioDevice {
    AudioDevice() {
        lum::createGlobalCriticalSection();
        EXPECT_TRUE(BASS_Init(kAudioNoSoundDevice, 44100, 0, nullptr, nullptr));
    }
    ~AudioDevice() {
        BASS_Free();
        lum::deleteGlobalCriticalSection();
    }
};

inline bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class AudioNodeFixture : public ::testing::Test {
protected:
    AudioNodeFixture() {
        player.setFadeInInterval(0.03f);
        player.setFadeOutInterval(0.03f);
        const char* names[] = {"a", "b", "c", "broken"};
        for (int i = 0; i < 4; ++i) {
            streams[i].load(platform::fromUtf8(std::string("music/") + names[i] + ".wav").c_str());
            tracks[i].setStream(&streams[i]);
        }
        const wchar_t* trackNames[] = {L"A", L"B", L"C", L"Broken", L"Nothing"};
        for (int i = 0; i < 5; ++i) {
            tracks[i].setTrackName(trackNames[i]);
            player.addTrack(&tracks[i]);
        }
    }

    AudioMixer::ChannelInfo info(const lum::xuiAudioStream& stream) const {
        return platform::audioDeviceMixer()->channelInfo(stream.getStream());
    }
    bool isPlaying(const lum::xuiAudioStream& stream) const {
        return info(stream).state == AudioMixer::ChannelState::Playing;
    }
    // No change running, no fade running on any stream, no callback waiting.
    bool settled() const {
        if (player.getPendingTrack() || player.getFadingOutTrack()) return false;
        for (const auto& stream : streams)
            if (stream.hasSound() && (info(stream).sliding || stream.hasPendingCallback())) return false;
        return true;
    }
    void waitSettled() {
        ASSERT_TRUE(waitUntil([this] { return settled(); }));
    }
    // The track is current and its stream sounds at full volume.
    void expectPlaying(int track) {
        lum::xuiMusicTrack* current = player.getCurrentTrack();
        EXPECT_EQ(current ? current->getTrackName() : L"(none)", tracks[track].getTrackName());
        EXPECT_TRUE(isPlaying(streams[track]));
        EXPECT_FLOAT_EQ(info(streams[track]).volume, 1.0f);
        for (int other = 0; other < 3; ++other) {
            if (other != track) {
                EXPECT_FALSE(isPlaying(streams[other])) << "track " << other;
            }
        }
    }
    void playSettled(const wchar_t* name) {
        player.play(name);
        waitSettled();
    }

    AudioContent content;
    testing_support::MountedArchive archive{content.dir.path()};
    AudioDevice device;
    // Declared so that the streams go first: they stop every callback.
    lum::xuiMusicPlayer player;
    lum::xuiMusicTrack tracks[5];
    lum::xuiAudioStream streams[4];
};

}  // namespace audio_test
