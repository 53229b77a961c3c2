#pragma once
// Band-limited resampling of a decoder to another rate: a Kaiser-windowed
// sinc cut off just below the lower of the two Nyquist frequencies, so tones
// up to well past 0.8 of it keep their level and nothing above it folds
// back. Far dearer than the streams' linear interpolation: for sounds that
// decode once, at load. A decoder already at the output rate passes through.
// Beyond its first and last frames the sound is taken to hold those frames,
// so a constant stays constant to its ends. Part of the audio layer.
#include <cstdint>
#include <vector>

#include "AudioSource.h"

namespace platform {

class AudioResampler {
public:
    AudioResampler(AudioDecoder& decoder, int outputRate);
    // Up to frames stereo frames into out; 0 at the end.
    int read(float* out, int frames);

private:
    float weight(double distance) const;
    void computeWeights(uint64_t remainder, float* weights) const;
    const float* weightsFor(uint64_t remainder);
    void fill(int64_t from, uint64_t through);
    const float* frame(int64_t index) const;

    AudioDecoder& decoder_;
    uint64_t inputRate_;
    uint64_t outputRate_;
    double scale_;   // output over input rate, at most 1: how far the kernel stretches
    int64_t reach_;  // input frames on each side of an output frame that weigh
    size_t taps_;
    std::vector<float> kernel_;  // one side of the kernel, finely sampled
    // Output frames fall on as many phases between input frames as the output
    // rate over the rates' common divisor: when they are few, each phase's
    // weights are worked out once.
    uint64_t phaseStep_ = 0;
    std::vector<float> phaseWeights_;
    std::vector<float> scratch_;
    std::vector<float> window_;  // decoded frames from windowStart_ on
    uint64_t windowStart_ = 0;
    uint64_t decoded_ = 0;
    bool ended_ = false;
    uint64_t next_ = 0;  // the next output frame
};

}  // namespace platform
