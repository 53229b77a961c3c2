#include "AudioResampler.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {

namespace {

constexpr int kZeroCrossings = 32;  // each side of the kernel, counted at the lower rate
constexpr int kKernelSteps = 256;   // kernel entries per zero crossing
constexpr double kCutoff = 0.92;    // of the lower Nyquist frequency
constexpr double kBeta = 8.0;       // Kaiser window: some 80 dB of stop band
constexpr int kChunk = 1024;
constexpr size_t kMostCachedWeights = 1 << 20;

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 50 && term > sum * 1e-12; ++k) {
        double half = x / (2 * k);
        term *= half * half;
        sum += term;
    }
    return sum;
}

}  // namespace

AudioResampler::AudioResampler(AudioDecoder& decoder, int outputRate)
    : decoder_(decoder),
      inputRate_(static_cast<uint64_t>(decoder.rate())),
      outputRate_(static_cast<uint64_t>(outputRate)),
      scale_(std::min(1.0, static_cast<double>(outputRate) / decoder.rate())),
      reach_(static_cast<int64_t>(std::ceil(kZeroCrossings / scale_)) + 1),
      taps_(static_cast<size_t>(2 * reach_)) {
    if (inputRate_ == outputRate_) return;
    kernel_.resize(kZeroCrossings * kKernelSteps + 2);
    const double peak = besselI0(kBeta);
    for (size_t i = 0; i < kernel_.size(); ++i) {
        double u = static_cast<double>(i) / kKernelSteps;
        double r = std::min(1.0, u / kZeroCrossings);
        double x = M_PI * kCutoff * u;
        double sinc = x == 0 ? 1 : std::sin(x) / x;
        kernel_[i] = static_cast<float>(sinc * besselI0(kBeta * std::sqrt(1 - r * r)) / peak);
    }
    kernel_.back() = kernel_[kernel_.size() - 2] = 0;
    scratch_.resize(taps_);
    uint64_t step = std::gcd(inputRate_, outputRate_);
    uint64_t phases = outputRate_ / step;
    if (phases * taps_ > kMostCachedWeights) return;
    phaseStep_ = step;
    phaseWeights_.resize(phases * taps_);
    for (uint64_t phase = 0; phase < phases; ++phase) computeWeights(phase * step, &phaseWeights_[phase * taps_]);
}

// distance in input frames; the kernel is linearly interpolated between its entries.
float AudioResampler::weight(double distance) const {
    double position = std::fabs(distance) * scale_ * kKernelSteps;
    size_t index = static_cast<size_t>(position);
    if (index + 1 >= kernel_.size()) return 0;
    float fraction = static_cast<float>(position - static_cast<double>(index));
    return kernel_[index] + (kernel_[index + 1] - kernel_[index]) * fraction;
}

// The weights of the taps from reach_ - 1 frames before an output frame's
// position to reach_ after it, for a position remainder / output past an
// input frame; they add up to one.
void AudioResampler::computeWeights(uint64_t remainder, float* weights) const {
    double fraction = static_cast<double>(remainder) / static_cast<double>(outputRate_);
    float sum = 0;
    for (size_t k = 0; k < taps_; ++k) {
        weights[k] = weight(static_cast<double>(reach_ - 1 - static_cast<int64_t>(k)) + fraction);
        sum += weights[k];
    }
    for (size_t k = 0; k < taps_; ++k) weights[k] /= sum;
}

const float* AudioResampler::weightsFor(uint64_t remainder) {
    if (phaseStep_) return &phaseWeights_[remainder / phaseStep_ * taps_];
    computeWeights(remainder, scratch_.data());
    return scratch_.data();
}

// Decodes until frame `through` is there or the decoder ends; frames before
// `from` are no longer needed.
void AudioResampler::fill(int64_t from, uint64_t through) {
    if (from > static_cast<int64_t>(windowStart_) + 4 * kChunk) {
        uint64_t drop = static_cast<uint64_t>(from) - windowStart_;
        window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(2 * drop));
        windowStart_ += drop;
    }
    while (!ended_ && decoded_ <= through) {
        size_t size = window_.size();
        window_.resize(size + 2 * kChunk);
        int got = decoder_.decode(window_.data() + size, kChunk);
        window_.resize(size + 2 * static_cast<size_t>(got));
        decoded_ += static_cast<uint64_t>(got);
        ended_ = got == 0;
    }
}

const float* AudioResampler::frame(int64_t index) const {
    int64_t held = std::clamp<int64_t>(index, 0, static_cast<int64_t>(decoded_) - 1);
    return window_.data() + 2 * static_cast<size_t>(held - static_cast<int64_t>(windowStart_));
}

// Output frame j lies at j * input / output in the file; the sound ends
// after ceil(frames * output / input) frames.
int AudioResampler::read(float* out, int frames) {
    if (inputRate_ == outputRate_) return decoder_.decode(out, frames);
    int produced = 0;
    for (; produced < frames; ++produced, ++next_) {
        uint64_t scaled = next_ * inputRate_;
        int64_t at = static_cast<int64_t>(scaled / outputRate_);
        int64_t first = at - reach_ + 1;
        fill(first, static_cast<uint64_t>(at + reach_));
        if (ended_ && scaled >= decoded_ * outputRate_) break;
        const float* weights = weightsFor(scaled % outputRate_);
        float left = 0, right = 0;
        if (first >= 0 && at + reach_ < static_cast<int64_t>(decoded_)) {
            const float* f = frame(first);  // every tap inside the window: no edge to hold
            for (size_t k = 0; k < taps_; ++k) {
                left += weights[k] * f[2 * k];
                right += weights[k] * f[2 * k + 1];
            }
        } else {
            for (size_t k = 0; k < taps_; ++k) {
                const float* f = frame(first + static_cast<int64_t>(k));
                left += weights[k] * f[0];
                right += weights[k] * f[1];
            }
        }
        out[2 * produced] = left;
        out[2 * produced + 1] = right;
    }
    return produced;
}

}  // namespace platform
