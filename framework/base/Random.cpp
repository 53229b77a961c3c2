/*
 * Advances one shared 32-bit state, wrapping modulo 2^32, and returns bits 16 to 30. State 1
 * becomes 2745024, which gives 41.
 */
#include "base/Random.h"

#include <cstdint>

namespace lum {

namespace {
uint32_t state = 1;
}  // namespace

void seedGameRandom(unsigned int seed) { state = seed; }

int gameRandom() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace lum
