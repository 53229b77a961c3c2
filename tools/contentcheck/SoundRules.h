#pragma once
// The rules for sound entries. What plays is the audio layer's to say: the
// checker asks its decoder rather than restating the formats.
#include <cstdint>
#include <string>
#include <vector>

namespace contentcheck {

// Empty when the audio layer plays the bytes from start to end and, for a
// sound effect (oggAllowed false), they are WAV; else what is wrong.
std::string soundProblem(const std::vector<uint8_t>& bytes, bool oggAllowed);

}  // namespace contentcheck
