// Glyph strips scanned into glyphs, character mapping, advances, kerning.
#include <gtest/gtest.h>

#include "font_image_canvas.h"
#include "render/xuiKern.h"

namespace lum {
namespace {

using canvas::Canvas;
using canvas::makeFont;
using canvas::makePicture;
using canvas::makeStrip;
using canvas::paint;

TEST(FontGlyphStrip, ScanReadsBackEveryGlyph) {
    // Glyphs of several widths, the first at column 0, the last touching the
    // right edge; a faint column (alpha 4) is a gap, a single pixel of alpha
    // 5 is a glyph.
    auto strip = makeStrip(40, 12, {{0, 3}, {5, 1}, {8, 6}, {20, 4}, {36, 4}});
    *canvas::pixelAt(*strip, 16, 7) = 0x04FFFFFF;
    *canvas::pixelAt(*strip, 30, 11) = 0x05FFFFFF;
    auto font = makeFont(strip.get());

    const std::pair<int, int> expected[] = {{0, 3}, {5, 1}, {8, 6}, {20, 4}, {30, 1}, {36, 0}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(font->glyphX(i), expected[i].first);
        EXPECT_EQ(font->glyphWidth(i), expected[i].second);
    }
    for (int i = 6; i < xuiFont::kMaxGlyphs; ++i) ASSERT_EQ(font->glyphWidth(i), 0) << i;
    EXPECT_EQ(font->getSpaceWidth(), 6);

    // Drawn one by one, each glyph shows exactly its columns; the glyph left
    // open at the edge has no glyph and draws nothing.
    Canvas canvas(200, 20);
    for (int i = 0; i < 6; ++i) font->drawGlyph(canvas.ctx(), static_cast<wchar_t>(L'!' + i), 20 * i, 0, kGlyphTop);
    const std::vector<std::pair<int, int>> runs = {{0, 3}, {20, 1}, {40, 6}, {60, 4}};
    EXPECT_EQ(canvas.inkRuns(0), runs);
    EXPECT_EQ(canvas.inkRuns(11), (std::vector<std::pair<int, int>>{{0, 3}, {20, 1}, {40, 6}, {60, 4}, {80, 1}}));
    EXPECT_EQ(canvas.inkBox(), (Rect{0, 0, 81, 12}));
}

TEST(FontGlyphStrip, StopsAfterTheLastGlyphSlot) {
    auto strip = makePicture(2 * 260, 4);
    for (int i = 0; i < 260; ++i) paint(*strip, Rect{2 * i, 0, 1, 4}, 0xFFFFFFFF);
    auto font = makeFont(strip.get());
    EXPECT_EQ(font->glyphX(255), 510);
    EXPECT_EQ(font->glyphWidth(255), 1);
    EXPECT_EQ(font->glyphIndex(static_cast<wchar_t>(L'!' + 255)), 255);
    EXPECT_EQ(font->glyphIndex(static_cast<wchar_t>(L'!' + 256)), -1);
}

TEST(FontGlyphStrip, RebuildForgetsWhatTheElementSet) {
    auto strip = makeStrip(20, 9, {{2, 4}});
    auto font = makeFont(strip.get());
    font->setBaseline(3);
    font->setSpaceWidth(11);
    font->setCharacterSet(L"Q");
    ASSERT_EQ(font->glyphIndex(L'Q'), 0);
    font->rebuildGlyphs();
    EXPECT_EQ(font->getBaseline(), 0);
    EXPECT_EQ(font->getSpaceWidth(), 4);  // 9 / 2
    EXPECT_FALSE(font->hasCharacterSet());
    EXPECT_EQ(font->glyphIndex(L'Q'), -1);
    EXPECT_EQ(font->glyphIndex(L'!'), 0);
}

TEST(FontGlyphStrip, WithoutAPictureNothingMeasuresOrDraws) {
    xuiTexture empty;  // a strip whose file didn't load
    auto font = makeFont(&empty);
    EXPECT_EQ(font->getSpaceWidth(), 0);
    EXPECT_EQ(font->glyphIndex(L'!'), -1);

    xuiFont noStrip;
    noStrip.setSpaceWidth(5);
    int w = -1, h = -1;
    noStrip.getGlyphSize(L' ', &w, &h);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(noStrip.getAdvance(L' '), 0);
    Canvas canvas(20, 20);
    noStrip.drawGlyph(canvas.ctx(), L'!', 0, 0, kGlyphTop);
    EXPECT_EQ(canvas.inkBox(), Rect{});
}

// A font of 40 glyphs, glyph i at column 3 i, 2 wide, 10 high.
std::unique_ptr<xuiTexture> fortyGlyphStrip() {
    std::vector<std::pair<int, int>> glyphs;
    for (int i = 0; i < 40; ++i) glyphs.push_back({3 * i, 2});
    return makeStrip(120, 10, glyphs);
}

TEST(FontMapping, ByCodeOrByCharacterSet) {
    auto strip = fortyGlyphStrip();
    auto font = makeFont(strip.get());
    struct Case {
        const wchar_t* characterSet;  // null: by code
        wchar_t c;
        int glyph;
    };
    const Case cases[] = {
        {nullptr, L'!', 0},  {nullptr, L'A', 32}, {nullptr, L'\t', -1}, {nullptr, L'\n', -1}, {nullptr, L' ', -1},
        {nullptr, L'H', 39}, {nullptr, L'I', -1},  // beyond the glyphs found
        {L"ABC", L'B', 1},   {L"ABC", L'D', -1},  {L"ABC", L'!', -1},   {L"ABA", L'A', 2},    {L"ABA", L'B', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.characterSet ? "set " : "code ") << static_cast<int>(c.c));
        font->rebuildGlyphs();
        font->setCharacterSet(c.characterSet);
        EXPECT_EQ(font->glyphIndex(c.c), c.glyph);
        EXPECT_EQ(font->getAdvance(c.c), c.glyph >= 0 ? 2 : c.c == L' ' ? 5 : 0);
        // A look-up of a missing character leaves the mapping as it was.
        EXPECT_EQ(font->glyphIndex(c.c), c.glyph);
    }
}

TEST(FontMapping, OnlyTheFirst256CharactersOfASetCount) {
    std::wstring set;
    for (int i = 0; i < 300; ++i) set += static_cast<wchar_t>(0x4E00 + i);
    xuiFont font;
    font.setCharacterSet(set.c_str());
    EXPECT_EQ(font.glyphIndex(0x4E00), -1);  // mapped to glyph 0, but no strip: no glyph
    std::vector<std::pair<int, int>> glyphs;
    for (int i = 0; i < 256; ++i) glyphs.push_back({2 * i, 1});
    auto strip = makeStrip(512, 4, glyphs);
    font.setStrip(strip.get());
    font.scanGlyphColumns();
    EXPECT_EQ(font.glyphIndex(0x4E00 + 255), 255);
    EXPECT_EQ(font.glyphIndex(0x4E00 + 256), -1);
}

TEST(FontMapping, SpacingScalesAdvancesNotTheGlyphDrawn) {
    auto strip = makeStrip(20, 12, {{3, 7}});
    auto font = makeFont(strip.get());
    font->setSpacing(2.0f);
    EXPECT_EQ(font->getAdvance(L'!'), 14);
    EXPECT_EQ(font->getAdvance(L' '), 12);  // space width 6 x 2
    font->setSpacing(1.5f);
    EXPECT_EQ(font->getAdvance(L' '), 9);
    font->setSpaceWidth(5);
    EXPECT_EQ(font->getAdvance(L' '), 7);  // trunc(7.5)

    font->setSpacing(2.0f);
    int w = 0, h = -1;
    font->getGlyphSize(L' ', &w, &h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, -1);  // the space has no height of its own
    font->getGlyphSize(L'!', &w, &h);
    EXPECT_EQ(w, 14);
    EXPECT_EQ(h, 12);
    w = h = -1;
    font->getGlyphSize(L'"', &w, &h);  // no glyph: nothing written
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);

    Canvas canvas(40, 20);
    font->drawGlyph(canvas.ctx(), L'!', 5, 0, kGlyphTop);
    EXPECT_EQ(canvas.inkBox(), (Rect{5, 0, 7, 12}));
}

TEST(FontKerning, FirstMatchingPairInTheOrderAdded) {
    xuiFont font;
    EXPECT_EQ(font.getKerning(L'A', L'V'), 0.0f);
    font.addKerningPair(L'A', L'V', -2.0f);
    font.addKerningPair(L'A', L'V', -5.0f);
    font.addKerningPair(L'T', L'o', -1.5f);
    font.addKerningPair(0, 0, 3.0f);
    EXPECT_EQ(font.getKerning(L'A', L'V'), -2.0f);
    EXPECT_EQ(font.getKerning(L'T', L'o'), -1.5f);
    EXPECT_EQ(font.getKerning(L'V', L'A'), 0.0f);
    EXPECT_EQ(font.getKerning(0, 0), 0.0f);
}

TEST(FontKerning, KernElementsCarryOnlySevenBitCharacters) {
    struct Case {
        std::wstring value;
        short character;
    };
    const Case cases[] = {{L"AV", L'A'}, {L"", 0}, {L"\u00E9", -23}, {L"\u0141", L'A'}};
    for (const Case& c : cases) EXPECT_EQ(xuiKern::characterFromAttribute(c.value), c.character);

    xuiKern kern;
    EXPECT_EQ(kern.getTypeId(), kNodeKern);
    EXPECT_EQ(kern.getFirst(), L' ');
    EXPECT_EQ(kern.getSecond(), L' ');
    kern.applyToFont();  // no font: nothing

    xuiFont font;
    kern.setFont(&font);
    kern.setCharacters(xuiKern::characterFromAttribute(L"\u00E9"), xuiKern::characterFromAttribute(L"a"));
    kern.setAdjustment(-4.0f);
    kern.applyToFont();
    ASSERT_EQ(font.getKerningPairs().size(), 1u);
    // Stored sign-extended, the pair never matches the accented letter.
    EXPECT_EQ(font.getKerning(static_cast<short>(L'\u00E9'), L'a'), 0.0f);
}

}  // namespace
}  // namespace lum
