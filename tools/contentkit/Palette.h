#pragma once
// The named colours of the sample's art (content/art/palette.txt): one
// "name #RRGGBB" per line, "#" starting a comment line. Pictures and glyph
// strips name colours from it so the whole game keeps one palette.
#include <map>
#include <string>

#include "Picture.h"

namespace content {

class Palette {
public:
    static Palette load(const std::string& path);

    const std::map<std::string, std::string>& names() const { return hex_; }
    // A palette name, "#RRGGBB" or "#RRGGBBAA"; throws on anything else.
    Rgba colour(const std::string& text) const;

private:
    std::map<std::string, std::string> hex_;  // name -> "#RRGGBB"
};

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool parseHexColour(const std::string& text, Rgba& colour);

}  // namespace content
