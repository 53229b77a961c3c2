/*
 * Parses hex colours and loads a palette file of named ones, each checked on loading and kept as
 * text until colour() converts it.
 */
#include "Palette.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

bool parseHexColour(const std::string& text, Rgba& colour) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i) {
        // Checking every digit first keeps stoi from throwing or accepting a sign or space. colour
        // stays untouched on failure.
        if (!isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    auto byte = [&](size_t at) { return static_cast<uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)); };
    // "#FF8000" gives 255, 128, 0 and, without a fourth pair, alpha 255.
    colour = {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : uint8_t(255)};
    return true;
}

Palette Palette::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    Palette palette;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string name, hex;
        if (!(words >> name) || name[0] == '#') continue;
        Rgba ignored;
        if (!(words >> hex) || !parseHexColour(hex, ignored)) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected \"name #RRGGBB\"");
        }
        // A repeated name replaces the earlier entry. Names can't start with "#", so none can hide
        // a hex literal in colour().
        palette.hex_[name] = hex;
    }
    return palette;
}

Rgba Palette::colour(const std::string& text) const {
    Rgba colour;
    auto named = hex_.find(text);
    if (parseHexColour(named != hex_.end() ? named->second : text, colour)) return colour;
    throw std::runtime_error("unknown colour \"" + text + "\"");
}

}  // namespace content
