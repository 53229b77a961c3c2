#pragma once
// A bitmap font over one glyph strip: every glyph side by side in a single
// row of a texture. The font finds the glyphs itself by scanning the strip
// for transparent columns, maps characters to glyphs by code (from "!" on)
// or through an explicit character set, and keeps kerning pairs.
//
// Glyph i covers strip columns glyphX(i) .. glyphX(i) + glyphWidth(i) - 1
// over the whole strip height; width 0 means no glyph. Spacing scales every
// advance and measured width, never the columns drawn.
#include <cstdint>
#include <map>
#include <vector>

#include "base/Numbers.h"
#include "tree/xuiResource.h"

namespace lum {

class RenderContext;
class xuiTexture;

// How drawGlyph stands a glyph on the y it is given.
enum GlyphVAlign : int {
    kGlyphBottom = 0,    // glyph bottom at y
    kGlyphBaseline = 1,  // baseline at y
    kGlyphCentre = 2,    // glyph centred on y
    kGlyphTop = 3,       // glyph top at y (also any other value)
};

struct KerningPair {
    int16_t first;
    int16_t second;
    float adjustment;
};

class xuiFont : public xuiResource {
public:
    static constexpr int kMaxGlyphs = 256;
    static constexpr wchar_t kFirstCodeGlyph = 33;  // "!" is glyph 0 without a character set

    xuiFont();
    xuiFont(const xuiFont&) = delete;

    // The strip is a texture of the same document; the font doesn't own it.
    // Setting it changes no glyph: rebuildGlyphs does.
    void setStrip(xuiTexture* strip) { strip_ = strip; }
    xuiTexture* getStrip() const { return strip_; }

    // Forgets glyphs, character set, space width and baseline; with a strip,
    // scans it and takes half its height as the space width.
    void rebuildGlyphs();
    // Finds the glyphs in the strip's columns (a column is empty when no
    // pixel has alpha above 4). A glyph still open at the strip's right edge
    // keeps width 0; at most kMaxGlyphs are found.
    void scanGlyphColumns();

    // Entry i is the character glyph i draws; the first kMaxGlyphs count. A
    // later occurrence of a character overrides an earlier one in the map.
    void setCharacterSet(const wchar_t* characters);
    bool hasCharacterSet() const { return characterSet_[0] != 0; }

    // The glyph index of a character, or -1 when it has none (unmapped, or
    // mapped to a glyph of width 0). A look-up never changes the map.
    int glyphIndex(wchar_t c) const;
    // The pixels the pen moves: scaled space width for the space, scaled
    // glyph width for a glyph, else 0 (also without a strip).
    int getAdvance(wchar_t c) const;
    // Writes the scaled width (and, for a glyph, the strip height); writes
    // nothing for a character without a glyph or without a strip, and leaves
    // *h alone for the space.
    void getGlyphSize(wchar_t c, int* w, int* h) const;
    // The adjustment of the first pair added that matches; 0 without one.
    float getKerning(short previous, short current) const;
    void addKerningPair(short first, short second, float adjustment);
    const std::vector<KerningPair>& getKerningPairs() const { return kerning_; }

    // Draws one glyph with the context (see GlyphVAlign); nothing for the
    // space, a character without a glyph, or without a strip.
    void drawGlyph(RenderContext& ctx, wchar_t c, int x, int y, int valign);

    int getStripHeight() const;
    int getSpaceWidth() const { return spaceWidth_; }
    void setSpaceWidth(int pixels) { spaceWidth_ = pixels; }
    float getSpacing() const { return spacing_; }
    void setSpacing(float scale) { spacing_ = scale; }
    int getBaseline() const { return baseline_; }
    void setBaseline(int pixels) { baseline_ = pixels; }
    int glyphX(int index) const { return inRange(index) ? glyphX_[index] : 0; }
    int glyphWidth(int index) const { return inRange(index) ? glyphWidth_[index] : 0; }

private:
    static bool inRange(int index) { return index >= 0 && index < kMaxGlyphs; }
    bool isEmptyColumn(int column, int height) const;
    // Within a size either way, however large the spacing.
    int scaled(int pixels) const {
        return clampedToInt(static_cast<float>(pixels) * spacing_, -kLargestSize, kLargestSize);
    }

    xuiTexture* strip_ = nullptr;
    int spaceWidth_ = 0;
    float spacing_ = 1.0f;
    int baseline_ = 0;
    int glyphX_[kMaxGlyphs] = {};
    int glyphWidth_[kMaxGlyphs] = {};
    wchar_t characterSet_[kMaxGlyphs] = {};
    std::map<wchar_t, int> characterMap_;
    std::vector<KerningPair> kerning_;
};

}  // namespace lum
