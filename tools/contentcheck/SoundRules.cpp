/*
 * Asks the audio layer first, then turns down playable Ogg data, known by its first four bytes,
 * where the caller does not allow it.
 */
#include "SoundRules.h"

#include <cstring>

#include "AudioSource.h"

namespace contentcheck {

std::string soundProblem(const std::vector<uint8_t>& bytes, bool oggAllowed) {
    std::string refused = platform::audioBlockProblem(bytes.data(), bytes.size());
    if (!refused.empty()) return "the audio layer won't play it: " + refused;
    if (!oggAllowed && bytes.size() >= 4 && memcmp(bytes.data(), "OggS", 4) == 0)
        return "Ogg Vorbis, but sound effects are played from WAV only";
    return "";
}

}  // namespace contentcheck
