#pragma once
// A glyph strip: every glyph of a character list side by side in one row, in
// the layout the engine's font scan expects. Each glyph is its advance wide
// (wider where ink overhangs), every column of it holds a pixel of alpha 5 or
// more (empty columns inside a glyph get one faint pixel at the baseline), and
// two fully transparent columns follow every glyph, the last one included.
// Height = ascent + descent + 2, plus the outline above and below.
#include <string>
#include <vector>

#include "Picture.h"

namespace content {

struct StripStyle {
    int size = 16;  // pixels per em
    Rgba fill{0, 0, 0, 255};
    int outline = 0;  // pixels around the ink
    Rgba outlineColour{0, 0, 0, 255};
};

struct GlyphStrip {
    Picture picture;
    int baseline = 0;  // the font element's "baseline": rows from the bottom edge to the baseline
};

// The characters 33..126 when charset is empty. Throws on a font that can't be read
// and on characters the font has no glyph for, naming them.
GlyphStrip renderGlyphStrip(const std::string& fontPath, const StripStyle& style, const std::u32string& charset);

constexpr int kGlyphGap = 2;
constexpr int kFaintAlpha = 5;  // the least alpha the font scan counts as ink

}  // namespace content
