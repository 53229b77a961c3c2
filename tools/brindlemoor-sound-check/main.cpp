// Plays a sound effect and a music track change through the audio layer and
// the engine's audio nodes, on the default device (or the no-sound device
// when none opens), and says what it did:
//   track "one" fades in, plays; the effect sounds over it; "one" fades out,
//   then "two" fades in, plays, and fades out.
// Each wait is counted in frames the device has mixed, so a slow device (the
// disk driver) yields the same recording as a real one:
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw brindlemoor-sound-check
// writes 44100 Hz stereo 16-bit raw samples.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "vfs/ArchiveWriter.h"
#include "Audio.h"
#include "AudioMixer.h"
#include "AudioSource.h"
#include "base/GlobalCriticalSection.h"
#include "Text.h"
#include "vfs/tzvfs.h"
#include "audio/xuiAudioStream.h"
#include "audio/xuiMusicPlayer.h"
#include "audio/xuiMusicTrack.h"
#include "audio/xuiSFX.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr float kFadeSeconds = 0.5f;

// A tone of the given length; a short attack and release keep it click-free.
std::vector<unsigned char> tone(double hertz, double seconds, int amplitude, double edge) {
    std::vector<int> samples(static_cast<size_t>(kRate * seconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double envelope = std::min({1.0, t / edge, (seconds - t) / edge});
        samples[i] = static_cast<int>(amplitude * envelope * std::sin(2 * M_PI * hertz * t));
    }
    return platform::encodeWav(kRate, 1, 16, samples);
}

// The sounds, packed into an archive pair in a fresh temporary folder and mounted.
std::string mountSounds() {
    std::string pattern = (fs::temp_directory_path() / "brindlemoor-sound-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    lum::ArchiveWriter writer;
    writer.add(L"sfx/beep.wav", tone(880, 0.3, 6000, 0.01));
    writer.add(L"music/one.wav", tone(220, 2.0, 8000, 0.0001));
    writer.add(L"music/two.wav", tone(330, 2.0, 12000, 0.0001));
    std::string error;
    if (!writer.write(pattern + "/Brindlemoor.o", pattern + "/Brindlemoor.z", error)) {
        fprintf(stderr, "brindlemoor-sound-check: %s\n", error.c_str());
        return {};
    }
    lum::vfsMountArchive(L"archive", platform::fromUtf8(pattern + "/Brindlemoor.z"),
                         platform::fromUtf8(pattern + "/Brindlemoor.o"));
    lum::vfsSetDefaultMount(L"archive");
    return pattern;
}

// Waits until the stream has played `seconds` more, or a generous real-time limit.
void playFor(const lum::xuiAudioStream& stream, double seconds) {
    platform::AudioMixer* mixer = platform::audioDeviceMixer();
    uint64_t start = mixer->channelInfo(stream.getStream()).played;
    uint64_t target = start + static_cast<uint64_t>(seconds * kRate);
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (mixer->channelInfo(stream.getStream()).played < target && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

template <class Condition>
bool waitFor(Condition condition) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int run() {
    bool sound = BASS_Init(kAudioDefaultDevice, kRate, kAudioInitLatency, nullptr, nullptr);
    if (!sound) BASS_Init(kAudioNoSoundDevice, kRate, 0, nullptr, nullptr);
    printf("device: %s\n", sound ? "default" : "no sound (no device opened)");
    lum::createGlobalCriticalSection();
    BASS_SetConfig(kAudioConfigStreamVolume, 100);
    BASS_SetConfig(kAudioConfigSampleVolume, 100);
    int status = 0;
    {
        lum::xuiSFX beep;
        beep.load(L"sfx/beep.wav");
        lum::xuiAudioStream one, two;
        one.load(L"music/one.wav");
        two.load(L"music/two.wav");
        lum::xuiMusicTrack trackOne, trackTwo;
        trackOne.setTrackName(L"one");
        trackOne.setStream(&one);
        trackTwo.setTrackName(L"two");
        trackTwo.setStream(&two);
        lum::xuiMusicPlayer player;
        player.addTrack(&trackOne);
        player.addTrack(&trackTwo);
        player.setFadeInInterval(kFadeSeconds);
        player.setFadeOutInterval(kFadeSeconds);

        player.play(L"one");
        bool ok = waitFor([&] { return player.getCurrentTrack() == &trackOne; });
        printf("track one faded in: %s\n", ok ? "yes" : "no");
        playFor(one, 1.0);
        beep.play();
        printf("effect played\n");
        playFor(one, 0.5);
        player.play(L"two");
        ok = ok && waitFor([&] { return player.getCurrentTrack() == &trackTwo; });
        printf("track two followed: %s\n", ok ? "yes" : "no");
        playFor(two, 1.0);
        player.fadeOutCurrent();
        ok = ok && waitFor([&] { return !player.getFadingOutTrack(); });
        printf("music faded out: %s\n", ok ? "yes" : "no");
        if (!ok) status = 1;
    }  // the streams go before the device, and with them every callback
    BASS_Free();
    lum::deleteGlobalCriticalSection();
    return status;
}

}  // namespace

int main() {
    std::string folder = mountSounds();
    if (folder.empty()) return 1;
    int status = run();
    lum::vfsUnmount(L"archive");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}
