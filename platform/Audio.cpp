#include "Audio.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "AudioMixer.h"
#include "Win32.h"

namespace platform {

namespace {

// The open device: the mixer, what drives its clock (SDL's audio thread, or
// our silent clock thread for the no-sound device) and the sync thread.
class AudioDevice {
public:
    AudioDevice() = default;
    // A program may end without BASS_Free: its threads still have to be joined.
    ~AudioDevice() { close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool open(int device) {
        if (device == kAudioDefaultDevice) {
            if (!openSdl()) return false;
        } else {
            clockThread_ = std::thread(&AudioDevice::runSilentClock, this);
        }
        syncThread_ = std::thread([this] { runSyncs(); });
        return true;
    }

    // The sync thread first: a procedure it is running may still call the layer.
    void close() {
        mixer_.stopWaiting();
        if (syncThread_.joinable()) syncThread_.join();
        if (clockThread_.joinable()) {
            {
                std::lock_guard<std::mutex> lock(clockMutex_);
                clockStopping_ = true;
            }
            clockWake_.notify_all();
            clockThread_.join();
        }
        if (sdlOpen_) {
            SDL_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlOpen_ = false;
        }
    }

    AudioMixer& mixer() { return mixer_; }
    bool onSyncThread() const { return std::this_thread::get_id() == syncThread_.get_id(); }

private:
    // On SDL's audio thread.
    static void fill(void* mixer, Uint8* stream, int length) {
        prepareThreadForStructuredExceptions();
        static_cast<AudioMixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream), length / 4);
    }

    // Passing no obtained format makes SDL convert to whatever the hardware takes.
    bool openSdl() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
        SDL_AudioSpec wanted{};
        wanted.freq = AudioMixer::kRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = fill;
        wanted.userdata = &mixer_;
        if (SDL_OpenAudio(&wanted, nullptr) < 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        sdlOpen_ = true;
        SDL_PauseAudio(0);
        return true;
    }

    // An exception leaving a thread would end the program: the thread ends
    // instead (no more syncs, or no more clock), and the rest plays on.
    void runSyncs() {
        prepareThreadForStructuredExceptions();
        try {
            while (mixer_.waitForDueSyncs()) mixer_.runDueSyncs();
        } catch (...) {
        }
    }

    // Mixes, into nothing, as many frames as real time has passed, so slides
    // end and syncs fire as they would with sound.
    void runSilentClock() {
        prepareThreadForStructuredExceptions();
        try {
            tickSilently();
        } catch (...) {
        }
    }

    void tickSilently() {
        constexpr int kChunk = 4096;
        std::vector<int16_t> discard(2 * kChunk);
        auto start = std::chrono::steady_clock::now();
        uint64_t mixed = 0;
        std::unique_lock<std::mutex> lock(clockMutex_);
        while (!clockWake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return clockStopping_; })) {
            lock.unlock();
            auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                                 start);
            uint64_t due = static_cast<uint64_t>(elapsed.count()) * AudioMixer::kRate / 1000000;
            while (mixed < due) {
                int frames = static_cast<int>(std::min<uint64_t>(due - mixed, kChunk));
                mixer_.mix(discard.data(), frames);
                mixed += static_cast<uint64_t>(frames);
            }
            lock.lock();
        }
    }

    AudioMixer mixer_;
    bool sdlOpen_ = false;
    std::thread syncThread_;
    std::thread clockThread_;
    std::mutex clockMutex_;
    std::condition_variable clockWake_;
    bool clockStopping_ = false;
};

std::unique_ptr<AudioDevice> openDevice;

AudioMixer* mixer() { return openDevice ? &openDevice->mixer() : nullptr; }

}  // namespace

AudioMixer* audioDeviceMixer() { return mixer(); }

}  // namespace platform

using platform::mixer;

namespace {

// No call lets an exception out (memory running short included): it fails
// quietly as any other failure does.
template <class Result, class Call>
Result guarded(Result failure, Call call) {
    try {
        return call();
    } catch (...) {
        return failure;
    }
}

}  // namespace

bool BASS_Init(int device, uint32_t, uint32_t, void*, const void*) {
    return guarded(false, [&] {
        if (platform::openDevice || (device != kAudioDefaultDevice && device != kAudioNoSoundDevice)) return false;
        auto opened = std::make_unique<platform::AudioDevice>();
        if (!opened->open(device)) return false;
        platform::openDevice = std::move(opened);
        return true;
    });
}

// The volume arrives as the int the caller holds: a negative one is silence, not a huge one.
bool BASS_SetConfig(uint32_t option, uint32_t value) {
    return guarded(false, [&] {
        if (!mixer()) return false;
        int volume = static_cast<int32_t>(value);
        if (option == kAudioConfigSampleVolume) {
            mixer()->setSampleVolume(volume);
        } else if (option == kAudioConfigStreamVolume) {
            mixer()->setStreamVolume(volume);
        } else {
            return false;
        }
        return true;
    });
}

bool BASS_Free() {
    return guarded(false, [] {
        if (!platform::openDevice || platform::openDevice->onSyncThread()) return false;
        platform::openDevice->close();
        platform::openDevice.reset();
        return true;
    });
}

AudioHandle BASS_SampleLoad(bool memory, const void* file, uint64_t offset, uint32_t length, uint32_t maxPlaybacks,
                            uint32_t flags) {
    return guarded(AudioHandle(0), [&]() -> AudioHandle {
        if (!memory || !file || !mixer()) return 0;
        return mixer()->loadSample(static_cast<const char*>(file) + offset, length, maxPlaybacks, flags);
    });
}

bool BASS_SampleFree(AudioHandle sample) {
    return guarded(false, [&] { return mixer() && mixer()->freeSample(sample); });
}

AudioHandle BASS_SampleGetChannel(AudioHandle sample, bool onlyNew) {
    return guarded(AudioHandle(0), [&] { return mixer() ? mixer()->sampleChannel(sample, onlyNew) : 0; });
}

bool BASS_SampleStop(AudioHandle sample) {
    return guarded(false, [&] { return mixer() && mixer()->stopSample(sample); });
}

AudioHandle BASS_StreamCreateFile(bool memory, const void* file, uint64_t offset, uint64_t length, uint32_t flags) {
    return guarded(AudioHandle(0), [&]() -> AudioHandle {
        if (!memory || !file || !mixer() || length > SIZE_MAX) return 0;
        return mixer()->createStream(static_cast<const char*>(file) + offset, static_cast<size_t>(length), flags);
    });
}

bool BASS_StreamFree(AudioHandle stream) {
    return guarded(false, [&] { return mixer() && mixer()->freeStream(stream); });
}

bool BASS_ChannelPlay(AudioHandle channel, bool restart) {
    return guarded(false, [&] { return mixer() && mixer()->play(channel, restart); });
}

bool BASS_ChannelPause(AudioHandle channel) {
    return guarded(false, [&] { return mixer() && mixer()->pause(channel); });
}

bool BASS_ChannelSetAttributes(AudioHandle channel, int, int volume, int) {
    return guarded(false, [&] { return mixer() && mixer()->setVolume(channel, volume); });
}

bool BASS_ChannelSlideAttributes(AudioHandle channel, int, int volume, int, uint32_t milliseconds) {
    return guarded(false, [&] { return mixer() && mixer()->slideVolume(channel, volume, milliseconds); });
}

AudioHandle BASS_ChannelSetSync(AudioHandle channel, uint32_t type, uint64_t, AudioSyncProc proc, void* user) {
    return guarded(AudioHandle(0), [&] { return mixer() ? mixer()->setSync(channel, type, proc, user) : 0; });
}
