/*
 * Mixes voices into a Sound and finishes loops. mixVoice adds a voice at its start time and lets
 * the buffer grow for its tail. foldLoop wraps what lies past the loop's end onto its beginning,
 * and reverbLoop adds an echo that carries across the seam. reverbLoop wraps at the sound's
 * current length, so the sound must already be cut to its loop.
 */
#include "Mixer.h"

#include <cmath>

namespace synth {

void mixVoice(Sound& sound, const std::vector<float>& voice, double startSeconds, double pan) {
    int channels = sound.format.channels;
    size_t start = static_cast<size_t>(startSeconds * sound.format.rate);
    size_t needed = (start + voice.size()) * channels;
    if (sound.samples.size() < needed) sound.samples.resize(needed, 0.0f);
    float left = 1, right = 1;
    if (channels == 2) panGains(pan, left, right);
    for (size_t i = 0; i < voice.size(); ++i) {
        if (channels == 1) {
            sound.samples[start + i] += voice[i];
        } else {
            sound.samples[(start + i) * 2] += voice[i] * left;
            sound.samples[(start + i) * 2 + 1] += voice[i] * right;
        }
    }
}

void foldLoop(Sound& sound, size_t loopFrames) {
    size_t loopSamples = loopFrames * sound.format.channels;
    if (sound.samples.size() < loopSamples) sound.samples.resize(loopSamples, 0.0f);
    // loopSamples is a multiple of the channel count, so channels stay apart: in a stereo loop of
    // 4 frames, sample 9 (right) lands on 1 (right). A tail longer than the loop wraps several
    // times.
    for (size_t i = loopSamples; i < sound.samples.size(); ++i) sound.samples[i % loopSamples] += sound.samples[i];
    sound.samples.resize(loopSamples);
}

namespace {

// A feedback delay: each output is what was stored one buffer length ago. The stored echo is
// smoothed first, so high frequencies die away faster. The length must be at least 1, as the
// position wraps modulo the buffer size.
class Comb {
public:
    Comb(size_t length, double feedback) : buffer_(length, 0.0f), feedback_(static_cast<float>(feedback)) {}
    float process(float x) {
        float y = buffer_[at_];
        damp_ = y * 0.7f + damp_ * 0.3f;
        buffer_[at_] = x + damp_ * feedback_;
        at_ = (at_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    float feedback_;
    float damp_ = 0;
    size_t at_ = 0;
};

// Spreads a single sample into a train: an input of 1 gives -1 at once, then 1, 0.5, 0.25 and so
// on, one buffer length apart.
class Allpass {
public:
    explicit Allpass(size_t length) : buffer_(length, 0.0f) {}
    float process(float x) {
        float delayed = buffer_[at_];
        float y = -x + delayed;
        buffer_[at_] = x + delayed * 0.5f;
        at_ = (at_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    size_t at_ = 0;
};

}  // namespace

void reverbLoop(Sound& sound, double wet, double room) {
    const double combMs[4] = {29.7, 37.1, 41.1, 43.7};
    int channels = sound.format.channels, rate = sound.format.rate;
    size_t frames = sound.frames();
    std::vector<float> dry = sound.samples;
    for (int c = 0; c < channels; ++c) {
        std::vector<Comb> combs;
        for (double ms : combMs)
            combs.emplace_back(static_cast<size_t>((ms + 1.3 * c) * rate / 1000), 0.7 + 0.28 * room);
        // Delays differ per channel so left and right don't echo alike: at 22050 Hz, a1 is 110
        // samples long for the first channel and 117 for the second.
        Allpass a1(static_cast<size_t>(0.005 * rate) + c * 7), a2(static_cast<size_t>(0.0017 * rate) + c * 3);
        // Three passes over the loop: the last one hears the tails of the ones before.
        for (int pass = 0; pass < 3; ++pass) {
            for (size_t i = 0; i < frames; ++i) {
                float x = dry[i * channels + c];
                float sum = 0;
                for (Comb& comb : combs) sum += comb.process(x);
                float y = a2.process(a1.process(sum * 0.25f));
                // Combs and allpasses keep their state between passes, and only the last pass is
                // written. A wet of 0 leaves the dry sound.
                if (pass == 2) sound.samples[i * channels + c] = static_cast<float>(x * (1 - wet) + y * wet);
            }
        }
    }
}

}  // namespace synth
