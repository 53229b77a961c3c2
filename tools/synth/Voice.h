#pragma once
// One sounding note of an instrument, rendered as mono samples. The kinds:
//   tone   oscillator partials with attack, exponential decay, release,
//          pitch sweep and vibrato: bells, marimba, chimes, beeps, bass
//   noise  filtered noise with the same envelope: clicks, rustles, shakers
//   pluck  a plucked string (Karplus-Strong): harp, pizzicato, wooden ticks
//   pad    detuned saws through a low-pass filter, slow attack: strings
//   flute  a breathy sine with delayed vibrato
// Settings (all optional, seconds and hertz): gain, attack, decay, release,
// wave=sine|triangle|square|saw, partials=RATIO:AMP,..., to (sweep end),
// vibrato=RATE:CENTS, lowpass, highpass, bright (pluck, 0..1), detune (cents),
// cutoff (pad), breath (flute).
#include <map>
#include <string>
#include <vector>

#include "Recipe.h"

namespace synth {

struct Instrument {
    std::string kind;
    Statement settings;
};

// Throws for an unknown kind or setting value.
void checkInstrument(const Instrument& instrument);

// The note: sounding for duration seconds (then its release) at freq hertz.
std::vector<float> renderVoice(const Instrument& instrument, double freq, double duration, double velocity, int rate);

}  // namespace synth
