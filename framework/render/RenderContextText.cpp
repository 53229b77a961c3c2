// The text operations of RenderContext: measuring and drawing with the
// context's font, alignments and text alpha.
#include <algorithm>
#include <climits>
#include <cwchar>

#include "driver/DisplayDriver.h"
#include "base/Numbers.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

std::wstring_view viewOf(const wchar_t* text) {
    return text != nullptr ? std::wstring_view(text) : std::wstring_view();
}

// A line break inside a text: a backslash and "n", or a backslash, "h" and
// two characters giving the line's offset in pixels. A text that ends early
// shortens the escape; nothing past the end is read.
struct LineBreak {
    bool found = false;
    bool fixedHeight = false;  // "h": pixels below; else three quarters of the strip
    int pixels = 0;
    size_t length = 0;  // characters the escape takes, backslash included
};

LineBreak readLineBreak(std::wstring_view text, size_t i) {
    LineBreak brk;
    if (text[i] != L'\\' || i + 1 >= text.size()) return brk;
    if (text[i + 1] == L'n') {
        brk.found = true;
        brk.length = 2;
    } else if (text[i + 1] == L'h') {
        brk.found = true;
        brk.fixedHeight = true;
        brk.length = std::min<size_t>(4, text.size() - i);
        // Leading digits of the (up to) two characters; none gives 0.
        for (size_t k = i + 2; k < i + brk.length && text[k] >= L'0' && text[k] <= L'9'; ++k) {
            brk.pixels = brk.pixels * 10 + (text[k] - L'0');
        }
    }
    return brk;
}

// Kept to half the int range, so adding one glyph's width never overflows.
int kerned(int x, float adjustment) {
    return clampedToInt(static_cast<float>(x) + adjustment, INT_MIN / 2, INT_MAX / 2);
}

float kerning(const xuiFont& font, wchar_t previous, wchar_t c) {
    return font.getKerning(static_cast<short>(previous), static_cast<short>(c));
}

}  // namespace

int RenderContext::getTextWidth(const wchar_t* text) const {
    if (font_ == nullptr) return 0;
    int width = 0;
    for (wchar_t c : viewOf(text)) width += font_->getAdvance(c);
    return width;
}

int RenderContext::getStringWidth(const std::wstring& text) const { return getTextWidth(text.c_str()); }

void RenderContext::getTextExtent(const wchar_t* text, int* w, int* h) const {
    if (font_ == nullptr) return;
    for (wchar_t c : viewOf(text)) {
        int glyphW = 0;
        int glyphH = 0;
        font_->getGlyphSize(c, &glyphW, &glyphH);
        if (w != nullptr) *w += glyphW;
        if (h != nullptr) *h = std::max(*h, glyphH);
    }
}

void RenderContext::getStringExtent(const std::wstring& text, int* w, int* h) const {
    if (font_ == nullptr) return;
    wchar_t previous = 0;
    for (wchar_t c : text) {
        int glyphW = 0;
        int glyphH = 0;
        font_->getGlyphSize(c, &glyphW, &glyphH);
        if (w != nullptr) *w = kerned(*w, kerning(*font_, previous, c)) + glyphW;
        if (h != nullptr) *h = std::max(*h, glyphH);
        previous = c;
    }
}

const std::vector<int>& RenderContext::measureLines(const wchar_t* text, int* h) {
    measureLineWidths(viewOf(text), h);
    return lineWidths_;
}

void RenderContext::measureLineWidths(std::wstring_view text, int* h) {
    // 1. One line to start with.
    lineWidths_.assign(1, 0);
    if (font_ == nullptr) return;
    size_t line = 0;
    wchar_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        // 2. Every backslash adds an entry, so each line break has its own.
        if (c == L'\\') {
            lineWidths_.push_back(0);
            LineBreak brk = readLineBreak(text, i);
            if (brk.found) {
                ++line;
                i += brk.length - 1;
                continue;
            }
        }
        // 3. Anything else is measured, kerned against the previous
        // character even across a line break.
        int glyphW = 0;
        int glyphH = 0;
        font_->getGlyphSize(c, &glyphW, &glyphH);
        lineWidths_[line] = kerned(lineWidths_[line], kerning(*font_, previous, c)) + glyphW;
        if (h != nullptr) *h = std::max(*h, glyphH);
        previous = c;
    }
}

void RenderContext::applyTextAlpha() {
    // The text alpha is the strip's own alpha while it is drawn.
    xuiTexture* strip = font_->getStrip();
    if (strip != nullptr && strip->getSurface() != nullptr) {
        strip->getSurface()->alpha = static_cast<uint8_t>(std::clamp(textAlpha_, 0, 255));
    }
}

int RenderContext::drawCharacter(wchar_t c, wchar_t previous, int x, int y) {
    x = kerned(x, kerning(*font_, previous, c));
    font_->drawGlyph(*this, c, x, y, valign_);
    return x + font_->getAdvance(c);
}

void RenderContext::drawText(const wchar_t* text, int x, int y) {
    // 1-2. Something to draw on, at the text's alpha.
    if (clippedOut_ || font_ == nullptr) return;
    applyTextAlpha();
    // 3. Aligned on the advance width, without kerning.
    int width = getTextWidth(text);
    if (halign_ == 1) x -= width / 2;
    if (halign_ == 2) x -= width;
    // 4. Drawn with kerning.
    wchar_t previous = 0;
    for (wchar_t c : viewOf(text)) {
        x = drawCharacter(c, previous, x, y);
        previous = c;
    }
}

int RenderContext::lineStartX(int line, int x0) const {
    int width = line < static_cast<int>(lineWidths_.size()) ? lineWidths_[line] : 0;
    if (halign_ == 1) return x0 - width / 2;
    if (halign_ == 2) return x0 - width;
    return x0;
}

void RenderContext::drawTextMultiline(const wchar_t* text, int x0, int y) {
    // 1. Something to draw on, at the text's alpha.
    if (clippedOut_ || font_ == nullptr) return;
    applyTextAlpha();
    // 2. Each line aligned on its own width.
    std::wstring_view view = viewOf(text);
    int tallest = 0;
    measureLineWidths(view, &tallest);
    const int lineHeight = font_->getStripHeight() * 3 / 4;
    // 3. Line breaks move down and back to the next line's start.
    int line = 0;
    int x = lineStartX(line, x0);
    wchar_t previous = 0;
    for (size_t i = 0; i < view.size(); ++i) {
        LineBreak brk = readLineBreak(view, i);
        if (brk.found) {
            y += brk.fixedHeight ? brk.pixels : lineHeight;
            x = lineStartX(++line, x0);
            i += brk.length - 1;
            continue;
        }
        x = drawCharacter(view[i], previous, x, y);
        previous = view[i];
    }
}

}  // namespace lum
