/*
 * Computes the samples of a single note. renderVoice reads the settings into Params, hands them to
 * the generator for the instrument's kind, and scales the result by gain and velocity. The output
 * covers the note and its release; pluck shapes its own fade, while the others use envelope. Noise
 * draws on a shared random generator, so the order of rendering affects the samples.
 * checkInstrument has to run first, because renderVoice plays an unknown kind as a flute.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "base/Random.h"

namespace synth {

namespace {

const double kTwoPi = 2 * M_PI;

double noise() { return lum::gameRandom() / 16383.5 - 1.0; }

// Phase counts cycles, and only its fraction matters. Triangle and square start at 1, saw at -1
// and sine at 0; any other name gives a sine.
double wave(const std::string& shape, double phase) {
    double p = phase - std::floor(phase);
    if (shape == "triangle") return 4 * std::fabs(p - 0.5) - 1;
    if (shape == "square") return p < 0.5 ? 1 : -1;
    if (shape == "saw") return 2 * p - 1;
    return std::sin(kTwoPi * p);
}

struct Partial {
    double ratio, amplitude;
};

// "1:1,2.76:0.5,5" gives three partials, the last with amplitude 1 because it names none.
std::vector<Partial> readPartials(const Statement& s) {
    std::vector<Partial> out;
    std::istringstream list(s.text("partials", "1:1"));
    std::string item;
    while (std::getline(list, item, ',')) {
        size_t colon = item.find(':');
        out.push_back(
            {std::stod(item.substr(0, colon)), colon == std::string::npos ? 1.0 : std::stod(item.substr(colon + 1))});
    }
    return out;
}

class OnePole {
public:
    // A cutoff of 0 or less makes a_ 1: lowpass then returns its input and highpass returns 0,
    // which is why noiseVoice tests before using highpass. For 1800 Hz at a rate of 22050, a_ is
    // about 0.40.
    OnePole(double cutoff, int rate) : a_(cutoff <= 0 ? 1.0 : 1 - std::exp(-kTwoPi * cutoff / rate)) {}
    double lowpass(double x) { return z_ += a_ * (x - z_); }
    double highpass(double x) { return x - lowpass(x); }

private:
    double a_, z_ = 0;
};

// Every setting of a voice, read once before its samples are computed.
struct Params {
    double gain, attack, decay, release, to, lowpass, highpass, bright, detune, cutoff, breath;
    double vibratoRate = 0, vibratoCents = 0;
    std::string wave;
    std::vector<Partial> partials;

    // By default "to" equals the note's frequency, which tone takes as no sweep. The floor on
    // release keeps later divisions finite, and the clamp on bright keeps pluck's weights
    // positive.
    Params(const Statement& s, double freq)
        : gain(s.number("gain", 1)),
          attack(s.number("attack", 0.005)),
          decay(s.number("decay", 0)),
          release(std::max(s.number("release", 0.05), 1e-4)),
          to(s.number("to", freq)),
          lowpass(s.number("lowpass", 0)),
          highpass(s.number("highpass", 0)),
          bright(std::clamp(s.number("bright", 0.6), 0.0, 1.0)),
          detune(s.number("detune", 8)),
          cutoff(s.number("cutoff", 1800)),
          breath(s.number("breath", 0.08)),
          wave(s.text("wave", "sine")),
          partials(readPartials(s)) {
        std::string v = s.text("vibrato", "");
        if (!v.empty()) {
            size_t colon = v.find(':');
            vibratoRate = std::stod(v.substr(0, colon));
            vibratoCents = colon == std::string::npos ? 10 : std::stod(v.substr(colon + 1));
        }
    }
};

// Attack ramp, optional exponential decay, then a linear release after the note ends.
double envelope(const Params& p, double t, double duration, double decayScale = 1) {
    double level = p.attack > 0 && t < p.attack ? t / p.attack : 1;
    // Decay runs from the start, through the attack too, and reaches about 37% after p.decay *
    // decayScale seconds.
    if (p.decay > 0) level *= std::exp(-t / (p.decay * decayScale));
    if (t > duration) level *= std::max(0.0, 1 - (t - duration) / p.release);
    return level;
}

// The depth grows over the first quarter second. A full swing of 12 cents is a factor of 2^0.01,
// taking 440 Hz to about 443.
double vibratoFactor(const Params& p, double t) {
    if (p.vibratoRate <= 0) return 1;
    double onset = std::min(1.0, t / 0.25);
    return std::exp2(onset * p.vibratoCents / 1200 * std::sin(kTwoPi * p.vibratoRate * t));
}

size_t voiceLength(const Params& p, double duration, int rate) {
    return static_cast<size_t>((duration + p.release) * rate) + 1;
}

std::vector<float> tone(const Params& p, double freq, double duration, int rate) {
    std::vector<float> out(voiceLength(p, duration, rate));
    const std::vector<Partial>& parts = p.partials;
    std::vector<double> phases(parts.size(), 0), decayScales;
    // Higher partials die sooner: ratio 4 gets about 0.44 of the decay time.
    for (const Partial& part : parts) decayScales.push_back(1 / std::pow(part.ratio, 0.6));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double sweep = std::min(1.0, t / std::max(duration, 1e-4));
        // The sweep is even in pitch, not in hertz: from 880 to 220 it passes 440 halfway. Without
        // a "to" setting, the equality test also avoids dividing by the frequency 0 of an "x"
        // note.
        double f = (p.to == freq ? freq : freq * std::pow(p.to / freq, sweep)) * vibratoFactor(p, t);
        double sum = 0;
        for (size_t k = 0; k < parts.size(); ++k) {
            // Adding up phase keeps the wave continuous while f changes. It advances even for a
            // partial skipped below, which would alias at half the rate or more, so that partial
            // returns in step if f falls.
            phases[k] += f * parts[k].ratio / rate;
            if (f * parts[k].ratio >= rate / 2.0) continue;
            sum += parts[k].amplitude * wave(p.wave, phases[k]) * envelope(p, t, duration, decayScales[k]);
        }
        out[i] = static_cast<float>(sum);
    }
    return out;
}

std::vector<float> noiseVoice(const Params& p, double duration, int rate) {
    std::vector<float> out(voiceLength(p, duration, rate));
    OnePole low(p.lowpass, rate), high(p.highpass, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double x = low.lowpass(noise());
        if (p.highpass > 0) x = high.highpass(x);
        out[i] = static_cast<float>(x * envelope(p, double(i) / rate, duration));
    }
    return out;
}

std::vector<float> pluck(const Params& p, double freq, double duration, int rate) {
    std::vector<float> out(voiceLength(p, duration, rate));
    // The averaging in the loop delays the string by up to half a sample, so half is taken off
    // here: 22050 / 440 - 0.5 is 49.6, which rounds to 50.
    size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(rate / freq - 0.5)));
    double decay = p.decay > 0 ? p.decay : 1.5;
    // One pass over the line lasts about 1 / freq seconds, so 1.5 s at 440 Hz is 660 passes, each
    // keeping about 0.9896.
    double loss = std::pow(10.0, -3.0 / (decay * freq));  // -60 dB after decay seconds
    double bright = p.bright;
    std::vector<double> line(period);
    OnePole soften(200 + bright * 12000, rate);
    for (double& v : line) v = soften.lowpass(noise());
    // A constant offset would pass the averaging untouched and fade only by loss, so it is removed
    // first.
    double mean = 0;
    for (double v : line) mean += v / period;
    for (double& v : line) v -= mean;
    size_t at = 0;
    double previous = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double current = line[at];
        // The two weights add up to loss, which is below 1, so the string dies away. With bright
        // at 0.6 they are 0.794 and 0.206 of it; at 0 they are equal and high frequencies fade
        // fastest.
        double next = loss * (0.5 + 0.5 * bright * 0.98) * current + loss * (0.5 - 0.5 * bright * 0.98) * previous;
        previous = current;
        line[at] = next;
        at = (at + 1) % period;
        double t = double(i) / rate;
        double release = t > duration ? std::max(0.0, 1 - (t - duration) / p.release) : 1;
        out[i] = static_cast<float>(current * release);
    }
    return out;
}

std::vector<float> pad(const Params& p, double freq, double duration, int rate) {
    std::vector<float> out(voiceLength(p, duration, rate));
    const double detune[3] = {std::exp2(-p.detune / 1200), 1, std::exp2(p.detune / 1200)};
    // Different starting phases keep the three saws from jumping at the same moment at the start.
    double phases[3] = {0.0, 0.33, 0.71};
    OnePole filter1(p.cutoff, rate), filter2(p.cutoff, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double vibrato = vibratoFactor(p, t);
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
            phases[k] += freq * detune[k] * vibrato / rate;
            sum += wave("saw", phases[k]) / 3;
        }
        out[i] = static_cast<float>(filter2.lowpass(filter1.lowpass(sum)) * envelope(p, t, duration));
    }
    return out;
}

std::vector<float> flute(const Params& p, double freq, double duration, int rate) {
    std::vector<float> out(voiceLength(p, duration, rate));
    // The cutoff follows the note, so the breath grows brighter with pitch.
    OnePole air(freq * 2, rate);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        phase += freq * vibratoFactor(p, t) / rate;
        double body = std::sin(kTwoPi * phase) + 0.18 * std::sin(2 * kTwoPi * phase) +
                      0.06 * std::sin(3 * kTwoPi * phase);
        out[i] = static_cast<float>((body + p.breath * air.lowpass(noise()) * 4) * envelope(p, t, duration));
    }
    return out;
}

}  // namespace

void checkInstrument(const Instrument& instrument) {
    static const char* kinds[] = {"tone", "noise", "pluck", "pad", "flute"};
    if (std::find(std::begin(kinds), std::end(kinds), instrument.kind) == std::end(kinds)) {
        throw std::runtime_error("line " + std::to_string(instrument.settings.line) + ": unknown kind \"" +
                                 instrument.kind + "\"");
    }
    try {
        // Building Params converts each setting once. A bad plain number leaves as the
        // runtime_error from Statement::number, past this catch, and keeps its more exact message.
        Params(instrument.settings, 440);
    } catch (const std::logic_error&) {
        throw std::runtime_error("line " + std::to_string(instrument.settings.line) + ": bad partials or vibrato");
    }
}

std::vector<float> renderVoice(const Instrument& instrument, double freq, double duration, double velocity, int rate) {
    Params p(instrument.settings, freq);
    std::vector<float> out;
    if (instrument.kind == "tone")
        out = tone(p, freq, duration, rate);
    else if (instrument.kind == "noise")
        out = noiseVoice(p, duration, rate);
    else if (instrument.kind == "pluck")
        out = pluck(p, freq, duration, rate);
    else if (instrument.kind == "pad")
        out = pad(p, freq, duration, rate);
    else
        out = flute(p, freq, duration, rate);
    float gain = static_cast<float>(p.gain * velocity);
    for (float& v : out) v *= gain;
    return out;
}

}  // namespace synth
