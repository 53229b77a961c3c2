#pragma once
// The game's own pseudo-random generator: 0 to 32767, the sequence of the
// platform the game was designed on. Every random pick in the game uses it.
namespace lum {

void seedGameRandom(unsigned int seed);
int gameRandom();

}  // namespace lum
