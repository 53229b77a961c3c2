#pragma once
// Adds mono voices into a sound at a time and pan, and the loop helpers:
// folding a rendered loop's tails back onto its start and a small reverb that
// runs over the loop as if it had been playing for ever, so the seam is silent.
#include "Audio.h"

namespace synth {

void mixVoice(Sound& sound, const std::vector<float>& voice, double startSeconds, double pan);
// Adds everything past loopFrames onto the start, period by period, then cuts the sound to loopFrames.
void foldLoop(Sound& sound, size_t loopFrames);
// wet 0..1; room 0..1 (longer tail). A periodic sound stays periodic.
void reverbLoop(Sound& sound, double wet, double room);

}  // namespace synth
