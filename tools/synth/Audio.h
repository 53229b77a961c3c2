#pragma once
// Sound as the synthesiser builds it: interleaved float samples in -1..1 at a
// given rate, written out as PCM WAV (8-bit unsigned or 16-bit signed).
#include <string>
#include <vector>

namespace synth {

struct Format {
    int rate = 22050;
    int channels = 1;
    int bits = 16;
};

struct Sound {
    Format format;
    std::vector<float> samples;  // interleaved
    size_t frames() const { return samples.size() / format.channels; }
};

// Scales the sound so its largest sample sits at peakDb below full scale.
void normalise(Sound& sound, double peakDb);
// Fades the first and last seconds in and out (linear), so no click starts or ends it.
void fadeEdges(Sound& sound, double seconds);
void writeWav(const Sound& sound, const std::string& path);

// A stereo pair of gains for a pan from -1 (left) to 1 (right), equal power.
void panGains(double pan, float& left, float& right);

}  // namespace synth
