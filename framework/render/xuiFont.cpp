/*
 * Cuts a strip texture into glyphs by the alpha of its columns, then measures and draws characters
 * from the column ranges found. The strip must be set before the glyphs are rebuilt, and the
 * character set, baseline and any custom space width come after, because a rebuild resets them.
 * Measuring and drawing resolve characters through the same look-up, so they agree on which ones
 * have a glyph. The pen position stays with RenderContext, which adds kerning and advances between
 * glyphs.
 */
#include "render/xuiFont.h"

#include <algorithm>
#include <iterator>

#include "render/RenderContext.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

// Columns whose pixels all have this alpha or less are gaps between glyphs.
constexpr int kMaxGapAlpha = 4;

}  // namespace

xuiFont::xuiFont() : xuiResource(kNodeFont) {}

// Kerning pairs and spacing survive a rebuild. Widths are zeroed first because the scan writes
// only the glyphs it closes, and a leftover width would pass for a glyph.
void xuiFont::rebuildGlyphs() {
    std::fill(std::begin(glyphX_), std::end(glyphX_), 0);
    std::fill(std::begin(glyphWidth_), std::end(glyphWidth_), 0);
    std::fill(std::begin(characterSet_), std::end(characterSet_), 0);
    characterMap_.clear();
    spaceWidth_ = 0;
    baseline_ = 0;
    if (strip_ == nullptr) return;
    scanGlyphColumns();
    spaceWidth_ = strip_->getHeight() / 2;
}

bool xuiFont::isEmptyColumn(int column, int height) const {
    for (int y = 0; y < height; ++y) {
        if (strip_->getPixelAlpha(column, y) > kMaxGapAlpha) return false;
    }
    return true;
}

// The index moves on only when a gap closes a glyph. With ink in columns 2 to 4 and 7 of a strip 9
// wide, glyph 0 gets x 2 and width 3, glyph 1 x 7 and width 1.
void xuiFont::scanGlyphColumns() {
    if (strip_ == nullptr) return;
    const int width = strip_->getWidth();
    const int height = strip_->getHeight();
    int glyph = 0;
    bool open = false;
    // Leading gaps are skipped; each gap closes the open glyph, each inked
    // column after a gap opens the next one.
    for (int column = 0; column < width && glyph < kMaxGlyphs; ++column) {
        bool empty = isEmptyColumn(column, height);
        if (!open && !empty) {
            glyphX_[glyph] = column;
            open = true;
        } else if (open && empty) {
            glyphWidth_[glyph] = column - glyphX_[glyph];
            ++glyph;
            open = false;
        }
    }
}

// Writes over the entries already there without clearing the rest. An empty text stores nothing.
void xuiFont::setCharacterSet(const wchar_t* characters) {
    if (characters == nullptr) return;
    for (int i = 0; i < kMaxGlyphs && characters[i] != 0; ++i) {
        characterSet_[i] = characters[i];
        characterMap_[characters[i]] = i;
    }
}

// A character set replaces the code mapping entirely, with no fallback. Without one, "A" (65)
// gives glyph 32.
int xuiFont::glyphIndex(wchar_t c) const {
    int index = -1;
    if (hasCharacterSet()) {
        auto found = characterMap_.find(c);
        if (found != characterMap_.end()) index = found->second;
    } else if (c >= kFirstCodeGlyph) {
        index = static_cast<int>(c - kFirstCodeGlyph);
    }
    // A glyph of width 0 (beyond the glyphs found) is no glyph.
    return inRange(index) && glyphWidth_[index] > 0 ? index : -1;
}

int xuiFont::getAdvance(wchar_t c) const {
    if (strip_ == nullptr) return 0;
    // Tested before the look-up, so a space listed in the character set still uses the space
    // width.
    if (c == L' ') return scaled(spaceWidth_);
    int index = glyphIndex(c);
    return index >= 0 ? scaled(glyphWidth_[index]) : 0;
}

void xuiFont::getGlyphSize(wchar_t c, int* w, int* h) const {
    if (strip_ == nullptr) return;
    if (c == L' ') {
        if (w != nullptr) *w = scaled(spaceWidth_);
        return;
    }
    int index = glyphIndex(c);
    if (index < 0) return;
    if (w != nullptr) *w = scaled(glyphWidth_[index]);
    if (h != nullptr) *h = strip_->getHeight();
}

// A previous character of 0 marks the start of a text, so a pair whose first is 0 can shift the
// opening glyph.
float xuiFont::getKerning(short previous, short current) const {
    if (previous == 0 && current == 0) return 0.0f;
    for (const KerningPair& pair : kerning_) {
        if (pair.first == previous && pair.second == current) return pair.adjustment;
    }
    return 0.0f;
}

void xuiFont::addKerningPair(short first, short second, float adjustment) {
    kerning_.push_back(KerningPair{first, second, adjustment});
}

int xuiFont::getStripHeight() const { return strip_ != nullptr ? strip_->getHeight() : 0; }

void xuiFont::drawGlyph(RenderContext& ctx, wchar_t c, int x, int y, int valign) {
    if (strip_ == nullptr || c == L' ') return;
    int index = glyphIndex(c);
    if (index < 0) return;
    const int height = strip_->getHeight();
    int top;
    // With height 20, baseline 4 and y 100, the top lands at 80 for bottom, 84 for baseline, 90
    // for centre and 100 for top.
    switch (valign) {
    case kGlyphBottom: top = y - height; break;
    case kGlyphBaseline: top = y - height + baseline_; break;
    case kGlyphCentre: top = y - height / 2; break;
    default: top = y; break;
    }
    ctx.drawTexture(Rect{glyphX_[index], 0, glyphWidth_[index], height}, strip_, x, top);
}

}  // namespace lum
