// Many requests from the main thread while slide ends arrive on the sync
// thread: no deadlock, no callback after its stream is freed, and the player
// still obeys the last request. Built once with ThreadSanitizer
// (-DBRINDLEMOOR_TSAN=ON) to show there is no data race either.
#include <future>

#include "audio_node_fixture.h"
#include "base/Random.h"
#include "audio/xuiSFX.h"

using namespace audio_test;

namespace {

constexpr auto kRunTime = std::chrono::milliseconds(1500);

// Runs body on a thread of its own; a body that doesn't finish in time is a deadlock.
void runWithWatchdog(const std::function<void()>& body) {
    auto done = std::async(std::launch::async, body);
    if (done.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
        fprintf(stderr, "deadlock: the audio stress test did not finish\n");
        std::_Exit(1);
    }
    done.get();
}

class StressTest : public AudioNodeFixture {};

TEST_F(StressTest, PlayerTakesEveryKindOfRequestWhileFadesEnd) {
    lum::xuiSFX click;
    click.load(L"sfx/click.wav");
    const wchar_t* names[] = {L"A", L"B", L"C", L"Broken", L"Nothing"};
    lum::seedGameRandom(1234);
    runWithWatchdog([&] {
        auto end = std::chrono::steady_clock::now() + kRunTime;
        while (std::chrono::steady_clock::now() < end) {
            switch (lum::gameRandom() % 8) {
            case 0:
            case 1: player.play(names[lum::gameRandom() % 5]); break;
            case 2: player.pause(); break;
            case 3: player.resume(); break;
            case 4: player.fadeOutCurrent(); break;
            case 5: click.play(); break;
            case 6: BASS_SetConfig(kAudioConfigStreamVolume, static_cast<uint32_t>(lum::gameRandom() % 101)); break;
            default: player.setFadeInInterval(0.001f * static_cast<float>(lum::gameRandom() % 8)); break;
            }
            player.setFadeOutInterval(0.001f * static_cast<float>(lum::gameRandom() % 8));
            std::this_thread::sleep_for(std::chrono::microseconds(lum::gameRandom() % 500));
        }
        player.setFadeInInterval(0.01f);
        player.setFadeOutInterval(0.01f);
        player.resume();
        waitSettled();
        playSettled(L"B");
        player.resume();  // in case a pause was left waiting for the last change
        waitSettled();
    });
    // B fades in, and a paused B is resumed where it is: either way B plays.
    expectPlaying(1);
}

// Players deleted at any moment of their changes, while the fades' ends
// arrive: a callback that reached a deleted player would read freed memory
// (the sanitizer build reports it).
TEST_F(StressTest, PlayersDeletedMidChangeGetNoCallbacks) {
    const wchar_t* names[] = {L"A", L"B", L"C"};
    int deleted = 0;
    runWithWatchdog([&] {
        auto end = std::chrono::steady_clock::now() + kRunTime;
        while (std::chrono::steady_clock::now() < end) {
            auto doomed = std::make_unique<lum::xuiMusicPlayer>();
            doomed->setFadeInInterval(0.001f * static_cast<float>(lum::gameRandom() % 4));
            doomed->setFadeOutInterval(0.001f * static_cast<float>(lum::gameRandom() % 4));
            for (auto& track : tracks) doomed->addTrack(&track);
            for (int i = 0; i < 1 + lum::gameRandom() % 4; ++i) {
                doomed->play(names[lum::gameRandom() % 3]);
                if (lum::gameRandom() % 2) doomed->pause();
                std::this_thread::sleep_for(std::chrono::microseconds(lum::gameRandom() % 3000));
            }
            doomed.reset();
            ++deleted;
        }
    });
    EXPECT_GT(deleted, 50);
    for (const auto& stream : streams) EXPECT_FALSE(stream.hasPendingCallback());
}

// Streams freed while their slides keep ending: a procedure that ran after
// BASS_StreamFree returned would find its record gone.
TEST_F(StressTest, NoProcedureRunsAfterItsStreamIsFreed) {
    struct Record {
        std::atomic<bool> alive{true};
        std::atomic<int> calls{0};
    };
    static std::atomic<int> lateCalls{0};
    auto proc = [](AudioHandle, AudioHandle, uint32_t, void* user) {
        auto* record = static_cast<Record*>(user);
        if (!record->alive) ++lateCalls;
        ++record->calls;
    };
    Block music = monoWav(constant(4410, 100));
    lateCalls = 0;
    int freed = 0;
    std::vector<std::unique_ptr<Record>> records;  // kept, so a late call reads a live record
    runWithWatchdog([&] {
        auto end = std::chrono::steady_clock::now() + kRunTime;
        while (std::chrono::steady_clock::now() < end) {
            records.push_back(std::make_unique<Record>());
            Record* record = records.back().get();
            AudioHandle stream = BASS_StreamCreateFile(true, music.data(), 0, music.size(), kAudioLoop);
            BASS_ChannelSetSync(stream, kAudioSyncSlideEnd, 0, proc, record);
            BASS_ChannelPlay(stream, true);
            for (int i = 0; i < 1 + lum::gameRandom() % 4; ++i) {
                BASS_ChannelSlideAttributes(stream, -1, lum::gameRandom() % 101, -101,
                                            static_cast<uint32_t>(lum::gameRandom() % 3));
                std::this_thread::sleep_for(std::chrono::microseconds(lum::gameRandom() % 3000));
            }
            BASS_StreamFree(stream);
            record->alive = false;
            ++freed;
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // a late call would land here
        }
    });
    EXPECT_GT(freed, 50);
    EXPECT_EQ(lateCalls, 0);
}

}  // namespace
