// The audio layer's threads run the game's code (sync procedures) as well as
// its own, so each has an alternate signal stack: a stack overflow there still
// ends in the structured-exception box instead of killing the process mutely.
#include <csignal>
#include <thread>
#include <unistd.h>

#include "Audio.h"
#include "Win32.h"
#include "audio_test_data.h"

using namespace audio_test;

namespace {

void entryBox(unsigned) { platform::showMessageBoxFromSignal("Exception", "the entry handler ran"); }

// Each frame keeps its pad, so the recursion runs off the end of the stack.
int recurse(int depth) {
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    return depth < 0 ? 0 : recurse(depth + 1) + pad[0];
}

void overflowTheStack(AudioHandle, AudioHandle, uint32_t, void*) { recurse(0); }

TEST(SignalStack, AStackOverflowInASyncProcedureReachesTheEntryHandler) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Block music = monoWav(constant(4410, 1000));
    EXPECT_EXIT(
        {
            platform::setStructuredExceptionEntryHandler(entryBox);
            BASS_Init(kAudioNoSoundDevice, 44100, 0, nullptr, nullptr);
            AudioHandle stream = BASS_StreamCreateFile(true, music.data(), 0, music.size(), kAudioLoop);
            BASS_ChannelSetSync(stream, kAudioSyncSlideEnd, 0, overflowTheStack, nullptr);
            BASS_ChannelSlideAttributes(stream, kAudioKeepFrequency, 0, kAudioKeepPan, 10);
            BASS_ChannelPlay(stream, true);
            std::this_thread::sleep_for(std::chrono::seconds(20));
            _exit(0);
        },
        testing::ExitedWithCode(1), "Exception: the entry handler ran\n");
}

TEST(SignalStack, AThreadThatHasAStackKeepsIt) {
    std::thread([] {
        static char own[64 * 1024];
        stack_t stack{};
        stack.ss_sp = own;
        stack.ss_size = sizeof own;
        ASSERT_EQ(sigaltstack(&stack, nullptr), 0);
        platform::prepareThreadForStructuredExceptions();
        stack_t now{};
        sigaltstack(nullptr, &now);
        EXPECT_EQ(now.ss_sp, static_cast<void*>(own));
        stack.ss_flags = SS_DISABLE;
        sigaltstack(&stack, nullptr);
    }).join();
}

}  // namespace
