/*
 * Draws a set of characters with FreeType into one picture, side by side, each with an optional
 * outline. renderGlyphStrip first checks that the font has all the characters, then renders each
 * into its own cell and pastes the cells into a strip of their summed width. All cells have the
 * same height and baseline row, fixed when StripRenderer is built, so they can be pasted at y 0.
 * Clear columns separate the glyphs for whoever scans the strip, which is why no column within a
 * cell may look empty.
 */
#include "GlyphStrip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Text.h"

namespace content {

namespace {

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Coverage 0..255 of one glyph cell.
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> values;
    Mask(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h) {}
    uint8_t& at(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
    // Outside the cell the coverage is zero, so dilate can look past the edges without checks of
    // its own.
    uint8_t get(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : values[static_cast<size_t>(y) * width + x];
    }
};

// The ink grown by radius pixels, with a one-pixel soft edge.
Mask dilate(const Mask& ink, int radius) {
    Mask grown(ink.width, ink.height);
    int reach = radius + 1;
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            float best = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    // With radius 2 the reach is 3: ink up to 2 pixels away counts in full, at 2.5
                    // it counts half and from 3 on not at all.
                    float weight = std::clamp(float(reach) - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, ink.get(x + dx, y + dy) * weight);
                }
            }
            grown.at(x, y) = static_cast<uint8_t>(std::lround(best));
        }
    }
    return grown;
}

// Puts the fill over the outline. The colours are weighted by their alpha and then divided by the
// total, because Picture holds pixels that are not premultiplied.
Rgba compose(const StripStyle& style, uint8_t fillCover, uint8_t outlineCover) {
    float fa = fillCover / 255.0f * style.fill.a / 255.0f;
    float oa = outlineCover / 255.0f * style.outlineColour.a / 255.0f;
    float a = fa + oa * (1 - fa);
    // Nothing covers this pixel, and the division below would be by zero.
    if (a <= 0) return {};
    auto channel = [&](uint8_t f, uint8_t o) {
        return static_cast<uint8_t>(std::lround((f * fa + o * oa * (1 - fa)) / a));
    };
    return {channel(style.fill.r, style.outlineColour.r), channel(style.fill.g, style.outlineColour.g),
            channel(style.fill.b, style.outlineColour.b), static_cast<uint8_t>(std::lround(a * 255))};
}

// "中 (U+4E2D)", so a character that doesn't print is still named.
std::string describe(char32_t c) {
    char code[16];
    snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return platform::toUtf8(std::wstring(1, static_cast<wchar_t>(c))) + " (" + code + ")";
}

class StripRenderer {
public:
    StripRenderer(const std::string& fontPath, const StripStyle& style) : style_(style) {
        FT_Library library;
        if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType did not start");
        library_.reset(library);
        FT_Face face;
        if (FT_New_Face(library, fontPath.c_str(), 0, &face)) throw std::runtime_error(fontPath + ": not a font");
        face_.reset(face);
        // A width of 0 tells FreeType to use the height for both.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.size))) {
            throw std::runtime_error(fontPath + ": no size " + std::to_string(style.size));
        }
        // FreeType gives these metrics in 64ths of a pixel, with the descender negative below the
        // baseline. Both are rounded up so that no part of a row is lost.
        int ascent = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
        int descent = static_cast<int>(std::ceil(-face->size->metrics.descender / 64.0));
        // One spare row above and one below, besides the outline. Ascent 20, descent 5 and outline
        // 2 give a height of 31, baseline row 23 and a baseline 8 from the bottom.
        height_ = ascent + descent + 2 + 2 * style.outline;
        baselineRow_ = 1 + style.outline + ascent;
    }

    int height() const { return height_; }
    // Without its own glyph a character would be drawn as the font's placeholder box.
    bool has(char32_t c) const { return FT_Get_Char_Index(face_.get(), c) != 0; }
    int baselineFromBottom() const { return height_ - baselineRow_; }

    Picture glyph(char32_t c) {
        if (FT_Load_Char(face_.get(), c, FT_LOAD_RENDER)) throw std::runtime_error("no glyph for a character");
        FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        int pad = style_.outline;
        int advance = static_cast<int>(slot->advance.x >> 6);
        // The cell spans the advance and is widened where ink or outline reaches beyond it. A
        // glyph whose bitmap starts at -1 with outline 2 gets left = -3, and its ink is then drawn
        // from column 2.
        int left = std::min(0, slot->bitmap_left - pad);
        int right = std::max(advance, slot->bitmap_left + static_cast<int>(bitmap.width) + pad);
        Mask ink(std::max(1, right - left), height_);
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // bitmap_top counts upwards from the baseline while rows count downwards. Rows that
            // fall outside the common height are cut off.
            int y = baselineRow_ - slot->bitmap_top + static_cast<int>(row);
            if (y < 0 || y >= height_) continue;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                // Bitmap rows are pitch bytes apart, which need not equal the width.
                ink.at(slot->bitmap_left - left + static_cast<int>(col), y) = bitmap.buffer[row * bitmap.pitch + col];
            }
        }
        Mask outline = pad > 0 ? dilate(ink, pad) : Mask(ink.width, ink.height);
        Picture cell(ink.width, height_);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < ink.width; ++x) cell.at(x, y) = compose(style_, ink.at(x, y), outline.at(x, y));
        }
        bridgeEmptyColumns(cell);
        return cell;
    }

private:
    // A column the scan would read as empty would split the glyph in two.
    void bridgeEmptyColumns(Picture& cell) const {
        // Works on the finished cell, so the outline counts as well. A column whose strongest
        // alpha is below kFaintAlpha gets one pixel of exactly that alpha just above the baseline,
        // as in the gap between the two strokes of a double quote.
        for (int x = 0; x < cell.width(); ++x) {
            int most = 0;
            for (int y = 0; y < cell.height(); ++y) most = std::max<int>(most, cell.at(x, y).a);
            if (most < kFaintAlpha) {
                Rgba faint = style_.fill;
                faint.a = kFaintAlpha;
                cell.at(x, std::max(0, baselineRow_ - 1)) = faint;
            }
        }
    }

    StripStyle style_;
    // The face must go before its library. Members are destroyed in reverse order, so library_ has
    // to stay declared ahead of face_.
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library_;
    std::unique_ptr<FT_FaceRec_, FaceCloser> face_;
    int height_ = 0;
    int baselineRow_ = 0;
};

}  // namespace

GlyphStrip renderGlyphStrip(const std::string& fontPath, const StripStyle& style, const std::u32string& charset) {
    std::u32string characters = charset;
    // The default is printable ASCII without the space.
    if (characters.empty()) {
        for (char32_t c = 33; c <= 126; ++c) characters += c;
    }
    StripRenderer renderer(fontPath, style);
    // Collects all the missing characters first, so that one error names them together.
    std::string missing;
    for (char32_t c : characters) {
        if (!renderer.has(c)) missing += (missing.empty() ? "" : ", ") + describe(c);
    }
    if (!missing.empty()) throw std::runtime_error(fontPath + " has no glyph for " + missing);
    std::vector<Picture> glyphs;
    int width = 0;
    for (char32_t c : characters) {
        glyphs.push_back(renderer.glyph(c));
        width += glyphs.back().width() + kGlyphGap;
    }
    // The width is known only after every glyph is rendered, hence the second loop. The picture
    // starts transparent and the gaps are never painted, so they stay clear, including the one
    // after the last glyph.
    GlyphStrip strip{Picture(width, renderer.height()), renderer.baselineFromBottom()};
    int x = 0;
    for (const Picture& glyph : glyphs) {
        strip.picture.paste(glyph, x, 0);
        x += glyph.width() + kGlyphGap;
    }
    return strip;
}

}  // namespace content
