/*
 * Renders a sound effect recipe into a finished Sound. The statements are read first and voices
 * only collected, so format and length may stand anywhere in the file. Each voice is then checked,
 * rendered at the effect's rate and mixed into a silent buffer, which is finally trimmed, faded
 * and normalised.
 */
#include "Effect.h"

#include <stdexcept>

#include "Mixer.h"
#include "Recipe.h"
#include "Voice.h"

namespace synth {

Sound renderEffect(const std::string& path) {
    Sound sound;
    double length = 0, peak = -3, fade = 0.005;
    std::vector<Instrument> voices;
    for (const Statement& s : readStatements(path)) {
        if (s.keyword == "format")
            sound.format = readFormat(s);
        else if (s.keyword == "length")
            length = std::stod(s.words.at(0));
        else if (s.keyword == "peak")
            peak = std::stod(s.words.at(0));
        else if (s.keyword == "fade")
            fade = std::stod(s.words.at(0));
        else
            voices.push_back({s.keyword, s});
    }
    if (length <= 0) throw std::runtime_error(path + ": needs a length");
    size_t frames = static_cast<size_t>(length * sound.format.rate);
    sound.samples.assign(frames * sound.format.channels, 0.0f);
    for (const Instrument& voice : voices) {
        checkInstrument(voice);
        double start = voice.settings.number("start", 0);
        // Without a hold the voice sounds to the end: length 2 and start 0.5 give 1.5 seconds.
        double hold = voice.settings.number("hold", length - start);
        mixVoice(sound, renderVoice(voice, voice.settings.number("freq", 440), hold, 1, sound.format.rate), start,
                 voice.settings.number("pan", 0));
    }
    sound.samples.resize(frames * sound.format.channels);  // tails past the length are cut
    fadeEdges(sound, fade);
    // Must follow the fade, which could otherwise lower the loudest sample below the requested
    // peak.
    normalise(sound, peak);
    return sound;
}

}  // namespace synth
