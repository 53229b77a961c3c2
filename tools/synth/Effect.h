#pragma once
// A sound effect recipe (.sfx):
//   format RATE CHANNELS BITS      e.g. format 22050 1 16
//   length SECONDS                 the whole effect
//   peak DB                        loudest sample, dB below full scale (default -3)
//   fade SECONDS                   fade in and out at the edges (default 0.005)
//   KIND [key=value...]            one voice per line, KIND as in Voice.h, plus
//                                  start=SECONDS, hold=SECONDS (how long it sounds
//                                  before its release; default to the end),
//                                  freq=HZ and pan=-1..1
#include <string>

#include "Audio.h"

namespace synth {

Sound renderEffect(const std::string& path);

}  // namespace synth
