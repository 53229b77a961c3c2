// The sample content's synthesiser: renders a sound recipe or a song to WAV.
//   synth OUT.wav SOURCE.sfx     a sound effect (Effect.h)
//   synth OUT.wav SOURCE.song    a looping music track (Song.h)
// The output is the same for the same source: noise comes from a fixed seed.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "Effect.h"
#include "base/Random.h"
#include "Song.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: synth OUT.wav SOURCE.sfx|SOURCE.song\n", stderr);
        return 2;
    }
    std::string source = argv[2];
    try {
        lum::seedGameRandom(1);
        bool song = source.size() > 5 && source.compare(source.size() - 5, 5, ".song") == 0;
        synth::writeWav(song ? synth::renderSong(source) : synth::renderEffect(source), argv[1]);
        return 0;
    } catch (const std::exception& e) {
        fprintf(stderr, "synth: %s: %s\n", source.c_str(), e.what());
        return 1;
    }
}
