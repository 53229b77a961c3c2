/*
 * Finishing steps for a Sound, and its output as a WAV file. normalise and fadeEdges change the
 * samples in place, panGains works out stereo gains for a mixer, and writeWav converts the floats
 * to integers behind a 44-byte header. The format's channel count governs how the interleaved
 * samples are grouped.
 */
#include "Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace synth {

void normalise(Sound& sound, double peakDb) {
    float peak = 0;
    for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
    // Silence has no peak to scale and would divide by zero below.
    if (peak <= 0) return;
    // A peak of 0.5 with peakDb -3 gives 0.708 / 0.5, a gain of about 1.42.
    float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : sound.samples) s *= gain;
}

void fadeEdges(Sound& sound, double seconds) {
    // Capped at half the sound so the two fades never overlap.
    size_t n = std::min(sound.frames() / 2, static_cast<size_t>(seconds * sound.format.rate));
    size_t frames = sound.frames();
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / n;
        for (int c = 0; c < sound.format.channels; ++c) {
            sound.samples[i * sound.format.channels + c] *= g;
            sound.samples[(frames - 1 - i) * sound.format.channels + c] *= g;
        }
    }
}

void panGains(double pan, float& left, float& right) {
    // Maps -1..1 onto a quarter circle. The factor sqrt(2) makes both gains 1 at the centre; hard
    // left gives about 1.41 and 0.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
    left = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    right = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
}

namespace {

void put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xFF)).put(char(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

}  // namespace

void writeWav(const Sound& sound, const std::string& path) {
    const Format& f = sound.format;
    if (f.bits != 8 && f.bits != 16) throw std::runtime_error("WAV bits must be 8 or 16");
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error(path + ": cannot write");
    uint32_t bytesPerSample = f.bits / 8;
    uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * bytesPerSample);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes but counts the pad byte that keeps the data
    // chunk even. Three 8-bit samples give 36 + 3 + 1 = 40 in a 48-byte file, while the data size
    // stays 3.
    put32(out, 36 + dataBytes + (dataBytes & 1));
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, uint16_t(f.channels));
    put32(out, uint32_t(f.rate));
    put32(out, uint32_t(f.rate * f.channels * bytesPerSample));
    put16(out, uint16_t(f.channels * bytesPerSample));
    put16(out, uint16_t(f.bits));
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : sound.samples) {
        float v = std::clamp(s, -1.0f, 1.0f);
        if (f.bits == 8) {
            // 8-bit WAV is unsigned around 128, so -1, 0 and 1 become 1, 128 and 255.
            out.put(char(uint8_t(std::lround(v * 127.0f) + 128)));
        } else {
            put16(out, uint16_t(int16_t(std::lround(v * 32767.0f))));
        }
    }
    if (dataBytes & 1) out.put(0);
    if (!out) throw std::runtime_error(path + ": write failed");
}

}  // namespace synth
