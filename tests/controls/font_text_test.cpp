// The render context's text operations: measuring, alignment, kerning, the
// multi-line escapes and the text alpha, read back from the pixels drawn.
#include <gtest/gtest.h>

#include "font_image_canvas.h"

namespace lum {
namespace {

using canvas::Canvas;
using Runs = std::vector<std::pair<int, int>>;

// "!" .. "$" are 4 wide, "A" and "V" too; the strip is 10 high with
// baseline 3; "A" then "V" kerns by -2.
class TextTest : public testing::Test {
protected:
    TextTest() {
        std::vector<std::pair<int, int>> glyphs;
        for (int i = 0; i < 60; ++i) glyphs.push_back({5 * i, 4});
        strip_ = canvas::makeStrip(300, 10, glyphs);
        font_ = canvas::makeFont(strip_.get());
        font_->setBaseline(3);
        font_->addKerningPair(L'A', L'V', -2.0f);
        canvas_.ctx().setFont(font_.get());
        canvas_.ctx().setVAlign(kGlyphTop);
    }

    RenderContext& ctx() { return canvas_.ctx(); }

    std::unique_ptr<xuiTexture> strip_;
    std::unique_ptr<xuiFont> font_;
    Canvas canvas_{200, 120};
};

TEST_F(TextTest, WidthsAndExtents) {
    EXPECT_EQ(ctx().getTextWidth(L"AV"), 8);  // no kerning
    EXPECT_EQ(ctx().getStringWidth(L"A V"), 13);
    EXPECT_EQ(ctx().getTextWidth(nullptr), 0);

    int w = 1, h = 0;
    ctx().getTextExtent(L"AV", &w, &h);  // adds to what the caller set
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 10);
    w = 0;
    h = 0;
    ctx().getTextExtent(L"  ", &w, &h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 0);  // spaces have no height
    w = 0;
    ctx().getStringExtent(L"AVA", &w, &h);
    EXPECT_EQ(w, 10);  // 4, trunc(4 - 2) + 4, 6 + 4

    ctx().setFont(nullptr);
    EXPECT_EQ(ctx().getTextWidth(L"AV"), 0);
    w = 3;
    ctx().getStringExtent(L"AV", &w, &h);
    EXPECT_EQ(w, 3);
}

TEST_F(TextTest, OneLineAlignsOnItsAdvanceWidthAndDrawsKerned) {
    // "AV" is 8 wide unkerned; drawn, V moves 2 to the left over A's end.
    struct Case {
        int halign;
        Runs runs;
    };
    const Case cases[] = {
        {0, {{50, 6}}},  // A 50..53, V 52..55
        {1, {{46, 6}}},  // starts at 50 - 8 / 2
        {2, {{42, 6}}},  // starts at 50 - 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halign);
        canvas_.clear();
        ctx().setHAlign(c.halign);
        ctx().drawText(L"AV", 50, 20);
        EXPECT_EQ(canvas_.inkRuns(20), c.runs);
        EXPECT_EQ(canvas_.inkBox().h, 10);
    }
}

TEST_F(TextTest, GlyphsStandOnTheYAsAsked) {
    struct Case {
        int valign;
        int top;
    };
    const Case cases[] = {{kGlyphBottom, 20}, {kGlyphBaseline, 23}, {kGlyphCentre, 25}, {kGlyphTop, 30}, {7, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valign);
        canvas_.clear();
        ctx().setVAlign(c.valign);
        ctx().drawText(L"!", 10, 30);
        EXPECT_EQ(canvas_.inkBox(), (Rect{10, c.top, 4, 10}));
    }
}

TEST_F(TextTest, MeasuringLinesWithEscapes) {
    struct Case {
        const wchar_t* text;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {L"", {0}},          {L"!!", {8}},           {L"!!\\n!", {8, 4}}, {L"!\\h20!!!", {4, 12}},
        {L"A\\nV", {4, 2}},   // kerning carries across the line break
        {L"!\\x!", {12, 0}},  // a lone backslash is a character (here 4 wide; x has no glyph) and adds an entry
        {L"!\\h", {4, 0}},    // an escape cut short by the end
        {L"!\\h5", {4, 0}},  {L"\\n\\n", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)));
        int h = 0;
        EXPECT_EQ(ctx().measureLines(c.text, &h), c.widths);
    }
    int h = 0;
    ctx().measureLines(L"!", &h);
    EXPECT_EQ(h, 10);
    ctx().setFont(nullptr);
    EXPECT_EQ(ctx().measureLines(L"!!\\n!", &h), std::vector<int>{0});
}

TEST_F(TextTest, MultiLineCentresEachLineOnItsOwnWidth) {
    ctx().setHAlign(1);
    ctx().drawTextMultiline(L"!!!\\n!", 100, 10);
    // The backslash-n line starts three quarters of the strip height lower.
    EXPECT_EQ(canvas_.inkRuns(10), (Runs{{94, 12}}));
    EXPECT_EQ(canvas_.inkRuns(19), (Runs{{94, 12}}));  // the lines overlap on 17 .. 19
    EXPECT_EQ(canvas_.inkRuns(20), (Runs{{98, 4}}));
    EXPECT_EQ(canvas_.inkRuns(26), (Runs{{98, 4}}));
    EXPECT_EQ(canvas_.inkBox(), (Rect{94, 10, 12, 17}));
}

TEST_F(TextTest, HeightEscapeMovesTheNextLineByItsDigits) {
    ctx().setHAlign(2);
    ctx().drawTextMultiline(L"!!\\h20!\\h05!\\n!", 100, 10);
    EXPECT_EQ(canvas_.inkRuns(19), (Runs{{92, 8}}));
    EXPECT_EQ(canvas_.inkRuns(20), Runs{});  // the next line starts exactly 20 lower
    EXPECT_EQ(canvas_.inkRuns(30), (Runs{{96, 4}}));
    // The third line 5 lower again (35 .. 44), the last 7 below that.
    EXPECT_EQ(canvas_.inkRuns(51), (Runs{{96, 4}}));
    EXPECT_EQ(canvas_.inkBox(), (Rect{92, 10, 8, 42}));
}

TEST_F(TextTest, EscapesCutShortByTheEndReadNothingPastIt) {
    // The characters after the end must not be taken for the two digits.
    const wchar_t buffer[] = {L'!', L'\\', L'h', 0, L'9', L'9', L'!', 0};
    ctx().drawTextMultiline(buffer, 10, 10);
    EXPECT_EQ(canvas_.inkBox(), (Rect{10, 10, 4, 10}));
    canvas_.clear();
    const wchar_t oneDigit[] = {L'!', L'\\', L'h', L'7', 0, L'9', L'!', 0};
    ctx().drawTextMultiline(oneDigit, 10, 10);
    EXPECT_EQ(canvas_.inkBox(), (Rect{10, 10, 4, 10}));
    canvas_.clear();
    ctx().drawTextMultiline(L"!\\", 10, 10);  // a lone backslash at the end draws as a character
    EXPECT_EQ(canvas_.inkBox(), (Rect{10, 10, 8, 10}));
}

TEST_F(TextTest, TextAlphaIsTheStripsAlphaWhileItDraws) {
    struct Case {
        int alpha;
        int expected;  // white ink over black
    };
    const Case cases[] = {{255, 255}, {128, 128}, {300, 255}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        canvas_.clear();
        ctx().setTextAlpha(c.alpha);
        ctx().drawText(L"!", 10, 10);
        EXPECT_NEAR(canvas_.red(11, 11), c.expected, 1);
        ctx().drawTextMultiline(L"!", 30, 10);
        EXPECT_NEAR(canvas_.red(31, 11), c.expected, 1);
    }
}

TEST_F(TextTest, NothingIsDrawnWhileClippedOutOrWithoutAFont) {
    RenderContext fresh(&canvas_.target());  // clipped out until a clip is applied
    fresh.setFont(font_.get());
    fresh.drawText(L"!!", 10, 10);
    fresh.drawTextMultiline(L"!!", 10, 10);
    ctx().setFont(nullptr);
    ctx().drawText(L"!!", 10, 10);
    ctx().drawTextMultiline(L"!!", 10, 10);
    EXPECT_EQ(canvas_.inkBox(), Rect{});
}

}  // namespace
}  // namespace lum
