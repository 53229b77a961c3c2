// A sound file (WAV or Ogg Vorbis) as the audio layer plays it: an effect
// decoded whole at the output rate when it loads, music streamed through a
// looping source that rewinds its decoder at the end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "AudioSource.h"

namespace {

constexpr int kOutputRate = 44100;
// Enough to loop a short file a few times; a long one is cut here.
constexpr int kStreamedFrames = 1 << 17;

void stream(const uint8_t* data, size_t size) {
    auto decoder = platform::openAudioDecoder(data, size);
    if (!decoder) return;
    platform::AudioSource source(std::move(decoder), kOutputRate, true);
    std::vector<float> block(2 * 4096);
    for (int frames = 0; frames < kStreamedFrames && !source.ended(); frames += 4096) source.read(block.data(), 4096);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<short> pcm;
    platform::decodeWholeBlock(data, size, kOutputRate, pcm);
    stream(data, size);
    return 0;
}
