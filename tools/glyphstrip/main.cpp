// Renders one glyph strip for the sample content.
//   glyphstrip OUT.png FONTFILE size=PX fill=COLOUR [outline=PX:COLOUR]
//              [charset=CHARS] [palette=FILE]
// Colours are palette names or #RRGGBB. Prints the strip's height and the
// baseline value for the font element, and records that value in the PNG
// (text "baseline") for the content checker.
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "GlyphStrip.h"
#include "Palette.h"

namespace {

// The lead byte gives the sequence length; its payload bits are kept and each following byte
// shifts in six more. For "é" (bytes C3 A9), C3 & 1F is 3, and 3 << 6 | 29 gives E9. The inner
// loop also stops at the end of the text, so a sequence cut short never reads past it.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
        out += c;
        i += extra + 1;
    }
    return out;
}

// Splits at the first "=", so a value may itself contain "=". A repeated key keeps its last value.
std::map<std::string, std::string> keyValues(int argc, char** argv, int first) {
    std::map<std::string, std::string> values;
    for (int i = first; i < argc; ++i) {
        std::string arg = argv[i];
        size_t eq = arg.find('=');
        if (eq == std::string::npos) throw std::runtime_error("expected key=value, got \"" + arg + "\"");
        values[arg.substr(0, eq)] = arg.substr(eq + 1);
    }
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fputs(
            "usage: glyphstrip OUT.png FONTFILE size=PX fill=COLOUR [outline=PX:COLOUR] [charset=CHARS] "
            "[palette=FILE]\n",
            stderr);
        return 2;
    }
    try {
        auto options = keyValues(argc, argv, 3);
        content::Palette palette;
        if (options.count("palette")) palette = content::Palette::load(options.at("palette"));
        content::StripStyle style;
        if (!options.count("size")) throw std::runtime_error("size=PX is required");
        style.size = std::stoi(options.at("size"));
        style.fill = palette.colour(options.count("fill") ? options.at("fill") : "#000000");
        if (options.count("outline")) {
            // "2:#FFFFFF" splits at the colon into width 2 and a colour. Without a colon, find
            // gives npos, so substr takes the whole text as the width and the colour falls back to
            // black.
            const std::string& outline = options.at("outline");
            size_t colon = outline.find(':');
            style.outline = std::stoi(outline.substr(0, colon));
            style.outlineColour = palette.colour(colon == std::string::npos ? "#000000" : outline.substr(colon + 1));
        }
        // A missing charset is passed on as an empty string, which renderGlyphStrip takes as its
        // default range.
        std::u32string charset = options.count("charset") ? decodeUtf8(options.at("charset")) : std::u32string();
        content::GlyphStrip strip = content::renderGlyphStrip(argv[2], style, charset);
        content::writePng(strip.picture, argv[1], true, {{content::kBaselineKeyword, std::to_string(strip.baseline)}});
        printf("%s: %dx%d baseline=%d\n", argv[1], strip.picture.width(), strip.picture.height(), strip.baseline);
        return 0;
    } catch (const std::exception& e) {
        // The exceptions of stoi derive from std::exception as well, so a malformed number also
        // ends here with status 1. Status 2 is kept for too few arguments.
        fprintf(stderr, "glyphstrip: %s\n", e.what());
        return 1;
    }
}
