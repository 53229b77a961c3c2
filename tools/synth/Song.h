#pragma once
// A looping music track (.song). The loop is seamless: notes that ring past
// its end sound again over its start, and the reverb runs as if the loop had
// been playing for ever.
//   format RATE CHANNELS BITS
//   tempo BPM                   beats per minute
//   meter BEATS                 beats per bar (bars are checked at "|")
//   steps N                     steps per beat: one token is one step
//   peak DB                     default -3
//   reverb WET ROOM             default 0.2 0.5
//   instrument NAME KIND [key=value...]   KIND and settings as in Voice.h, plus pan=-1..1
//   part NAME TOKEN...          the instrument's notes, continued by further part lines
// Tokens: a note ("c4", "f#3", "bb5"), a chord ("d4+f#4+a4"), "x" (an unpitched
// hit), any of them with ":VELOCITY" (0..1); "." holds the note before; "-" is a
// rest; "|" marks a bar. The longest part sets the loop; a shorter part repeats
// and must divide it.
#include <string>

#include "Audio.h"

namespace synth {

Sound renderSong(const std::string& path);

// Hertz of a note name such as "a4" (440) or "c#5"; throws on anything else.
double noteFrequency(const std::string& name);

}  // namespace synth
