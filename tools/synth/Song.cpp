/*
 * Renders a song file to one loop of sound. renderSong reads all statements, turns each part's
 * tokens into notes on a grid of steps, and mixes each frequency of a note in as its own voice.
 * Voices may ring past the loop's end, so the closing order matters: fold the tails back, run the
 * reverb over the loop, then set the peak level. An instrument must be declared before its parts,
 * while tempo, meter and the other global statements count wherever they stand.
 */
#include "Song.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Mixer.h"
#include "Recipe.h"
#include "Voice.h"

namespace synth {

// Counts semitones from a4 and scales 440 Hz by 2^(1/12) for each. "bb5" is b (2), a flat (-1) and
// one octave up (12), so 13 semitones or about 932 Hz. The octave is a single digit.
double noteFrequency(const std::string& name) {
    static const std::map<char, int> semitones = {{'c', -9}, {'d', -7}, {'e', -5}, {'f', -4},
                                                  {'g', -2}, {'a', 0},  {'b', 2}};
    if (name.size() < 2 || !semitones.count(name[0])) throw std::runtime_error("bad note \"" + name + "\"");
    int n = semitones.at(name[0]);
    size_t at = 1;
    if (name[at] == '#')
        n += 1, ++at;
    else if (name[at] == 'b' && at + 1 < name.size())
        n -= 1, ++at;
    if (at + 1 != name.size() || !isdigit(static_cast<unsigned char>(name[at]))) {
        throw std::runtime_error("bad note \"" + name + "\"");
    }
    n += (name[at] - '4') * 12;
    return 440.0 * std::pow(2.0, n / 12.0);
}

namespace {

struct Note {
    // Counted in steps from the start of the part, not in seconds.
    size_t step = 0, length = 1;
    std::vector<double> freqs;
    double velocity = 1;
};

struct Part {
    std::vector<std::string> tokens;
    int line = 0;
};

std::vector<Note> readNotes(const Part& part, size_t barSteps, size_t& totalSteps) {
    std::vector<Note> notes;
    size_t step = 0, barStart = 0;
    for (const std::string& token : part.tokens) {
        if (token == "|") {
            // Tokens from all of a part's lines run together, so a bar may cross lines. Only a "|"
            // checks the bar before it: steps after the last one go unchecked, and one at the very
            // start throws as a bar of 0 steps.
            if (step - barStart != barSteps) {
                throw std::runtime_error("line " + std::to_string(part.line) + ": a bar of " +
                                         std::to_string(step - barStart) + " steps, expected " +
                                         std::to_string(barSteps));
            }
            barStart = step;
            continue;
        }
        if (token == ".") {
            // The note grows only if it ends exactly here. In "c4 . - ." it reaches length 2, and
            // the last dot, after the rest, is one more silent step.
            if (!notes.empty() && notes.back().step + notes.back().length == step) notes.back().length++;
        } else if (token != "-") {
            Note note;
            note.step = step;
            std::string body = token;
            size_t colon = token.find(':');
            if (colon != std::string::npos) {
                note.velocity = std::stod(token.substr(colon + 1));
                body = token.substr(0, colon);
            }
            std::istringstream chord(body);
            std::string name;
            while (std::getline(chord, name, '+')) note.freqs.push_back(name == "x" ? 0.0 : noteFrequency(name));
            notes.push_back(note);
        }
        ++step;
    }
    totalSteps = step;
    return notes;
}

}  // namespace

Sound renderSong(const std::string& path) {
    Sound sound;
    double tempo = 100, peak = -3, wet = 0.2, room = 0.5;
    size_t meter = 4, steps = 2;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Part> parts;
    std::vector<std::string> order;
    for (const Statement& s : readStatements(path)) {
        if (s.keyword == "format")
            sound.format = readFormat(s);
        else if (s.keyword == "tempo")
            tempo = std::stod(s.words.at(0));
        else if (s.keyword == "meter")
            meter = std::stoul(s.words.at(0));
        else if (s.keyword == "steps")
            steps = std::stoul(s.words.at(0));
        else if (s.keyword == "peak")
            peak = std::stod(s.words.at(0));
        else if (s.keyword == "reverb")
            wet = std::stod(s.words.at(0)), room = std::stod(s.words.at(1));
        else if (s.keyword == "instrument") {
            if (s.words.size() != 2)
                throw std::runtime_error(path + ": line " + std::to_string(s.line) + ": instrument NAME KIND");
            instruments[s.words[0]] = {s.words[1], s};
            checkInstrument(instruments[s.words[0]]);
        } else if (s.keyword == "part") {
            if (s.words.empty() || !instruments.count(s.words[0])) {
                throw std::runtime_error(path + ": line " + std::to_string(s.line) + ": part of an unknown instrument");
            }
            Part& part = parts[s.words[0]];
            // The map sorts by name, so the order of first use is kept apart. It fixes the order
            // of rendering, and with it which random values each noisy voice draws.
            if (part.tokens.empty()) order.push_back(s.words[0]), part.line = s.line;
            part.tokens.insert(part.tokens.end(), s.words.begin() + 1, s.words.end());
        } else {
            throw std::runtime_error(path + ": line " + std::to_string(s.line) + ": unknown \"" + s.keyword + "\"");
        }
    }
    double stepSeconds = 60.0 / tempo / steps;
    std::map<std::string, std::vector<Note>> notes;
    std::map<std::string, size_t> lengths;
    size_t loopSteps = 0;
    for (const std::string& name : order) {
        notes[name] = readNotes(parts[name], meter * steps, lengths[name]);
        loopSteps = std::max(loopSteps, lengths[name]);
    }
    if (loopSteps == 0) throw std::runtime_error(path + ": no notes");
    // Rounded once for the whole loop, so errors can't add up step by step: 16 steps at tempo 100
    // with 2 steps per beat last 4.8 s, or 105840 frames at 22050 Hz.
    size_t loopFrames = static_cast<size_t>(std::lround(loopSteps * stepSeconds * sound.format.rate));
    for (const std::string& name : order) {
        // The zero test comes first because the remainder divides by the length. In a loop of 32
        // steps a part of 16 plays twice, and one of 12 throws.
        if (lengths[name] == 0 || loopSteps % lengths[name] != 0) {
            throw std::runtime_error(path + ": part " + name + " does not divide the loop");
        }
        const Instrument& instrument = instruments[name];
        double pan = instrument.settings.number("pan", 0);
        for (size_t repeat = 0; repeat < loopSteps / lengths[name]; ++repeat) {
            for (const Note& note : notes[name]) {
                double start = (repeat * lengths[name] + note.step) * stepSeconds;
                for (double freq : note.freqs) {
                    mixVoice(sound,
                             renderVoice(instrument, freq, note.length * stepSeconds, note.velocity, sound.format.rate),
                             start, pan);
                }
            }
        }
    }
    foldLoop(sound, loopFrames);
    reverbLoop(sound, wet, room);
    normalise(sound, peak);
    return sound;
}

}  // namespace synth
