#pragma once
// The mixer core of the audio layer: decoded samples and their channels,
// streams, volumes, slides and slide-end syncs, mixed into interleaved
// stereo 16-bit frames at 44100 Hz. It knows no device: the device, or a
// test, calls mix() with a number of frames, and that is its clock.
//
// Threads: every member may be called from any thread; one lock guards the
// state. Syncs that come due while mixing wait in a queue until
// runDueSyncs() runs them without the lock; one thread at a time runs them.
// The rules each operation follows are those of the BASS_* calls (Audio.h).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Audio.h"

namespace platform {

class AudioSource;

class AudioMixer {
public:
    static constexpr int kRate = 44100;

    enum class ChannelState { Missing, Stopped, Playing, Paused };
    struct ChannelInfo {
        ChannelState state = ChannelState::Missing;
        float volume = 0;  // 0 to 1, where a running slide has got to
        bool sliding = false;
        uint64_t played = 0;  // frames played since the last start from the beginning
        uint32_t starts = 0;  // plays from the beginning so far
        bool failed = false;  // a stream whose data is damaged: silent from where it failed
    };

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioHandle loadSample(const void* data, size_t length, uint32_t maxPlaybacks, uint32_t flags);
    bool freeSample(AudioHandle sample);
    AudioHandle sampleChannel(AudioHandle sample, bool onlyNew);
    bool stopSample(AudioHandle sample);

    AudioHandle createStream(const void* data, size_t length, uint32_t flags);
    bool freeStream(AudioHandle stream);

    bool play(AudioHandle channel, bool restart);
    bool pause(AudioHandle channel);
    bool setVolume(AudioHandle channel, int volume);
    bool slideVolume(AudioHandle channel, int volume, uint32_t milliseconds);
    AudioHandle setSync(AudioHandle channel, uint32_t type, AudioSyncProc proc, void* user);

    // Global volumes 0 to 100 (others clamped), applied at once to everything playing.
    void setSampleVolume(int volume);
    void setStreamVolume(int volume);

    // Mixes frames stereo frames into out and moves every slide on by as much.
    void mix(int16_t* out, int frames);

    // Runs the syncs that have come due, in order, holding no lock; returns how many ran.
    int runDueSyncs();
    // Blocks until a sync is due (true) or stopWaiting() was called (false).
    bool waitForDueSyncs();
    void stopWaiting();

    ChannelInfo channelInfo(AudioHandle channel) const;

private:
    struct Slide {
        float from = 0;
        float to = 0;
        bool stopAtEnd = false;
        uint64_t length = 0;  // frames; 0 = no slide
        uint64_t done = 0;
    };
    struct Sync {
        AudioHandle handle;
        bool oneShot;
        AudioSyncProc proc;
        void* user;
    };
    struct Voice {
        bool isStream = false;
        std::shared_ptr<const std::vector<short>> pcm;  // a sample's frames
        std::unique_ptr<AudioSource> source;            // a stream's decoder
        bool loop = false;
        ChannelState state = ChannelState::Stopped;
        size_t position = 0;  // a sample channel's next frame
        bool atEnd = false;   // played to the end without looping
        uint64_t played = 0;
        uint32_t starts = 0;
        float volume = 1;
        Slide slide;
        std::vector<Sync> syncs;
    };
    struct Sample {
        std::shared_ptr<const std::vector<short>> pcm;
        uint32_t flags = 0;
        std::vector<AudioHandle> channels;
    };
    struct DueSync {
        AudioHandle channel;
        Sync sync;
    };

    Voice* findVoice(AudioHandle channel);
    void rewind(Voice& voice);
    void resetChannel(Voice& voice);
    void mixVoice(AudioHandle channel, Voice& voice, float* out, int frames);
    int fetch(Voice& voice, float* out, int frames);
    void endSlide(AudioHandle channel, Voice& voice);
    void forgetChannel(AudioHandle channel, std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable condition_;
    std::map<AudioHandle, Sample> samples_;
    std::map<AudioHandle, Voice> voices_;
    std::deque<DueSync> due_;
    AudioHandle runningChannel_ = 0;  // whose sync procedure runs now
    std::thread::id runningThread_;
    bool stopWaiting_ = false;
    float sampleVolume_ = 1;
    float streamVolume_ = 1;
    std::vector<float> mixBuffer_;
    std::vector<float> voiceBuffer_;
};

}  // namespace platform
