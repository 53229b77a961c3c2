#pragma once
// The drawing state of one rendering pass over a target texture: an origin
// added to every coordinate drawn, a clip rectangle (relative to the origin)
// and stacks to save and restore both. Built on the stack per pass.
//
// Nothing is drawn while clipped out, and a fresh context starts clipped out
// until the first applyClip / pushClip. A target without a surface is never
// drawn on and never changes the driver's clip (the driver would take a null
// target for the screen).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Rect.h"

namespace lum {

class xuiTexture;
class xuiFont;

class RenderContext {
public:
    explicit RenderContext(xuiTexture* target);

    // A negative clip size becomes 0; clipped out when either size is 0. Then
    // the clip, moved by the origin, becomes the driver's clip on the target.
    void applyClip();
    // Narrows the clip to its intersection with r and applies it. An empty r
    // changes nothing (neither narrowed nor applied). Doesn't save the clip.
    void pushClip(const Rect& r);
    // Appends the current clip to the clip stack.
    void saveClip() { clipStack_.push_back(clip_); }
    // The last saved clip comes back and is applied (nothing on an empty stack).
    void popClip();
    const Rect& getClip() const { return clip_; }
    // Replaces the clip without applying it.
    void setClipRect(const Rect& clip) { clip_ = clip; }
    bool isClippedOut() const { return clippedOut_; }
    int getClipDepth() const { return static_cast<int>(clipStack_.size()); }

    // The origin stack, balanced by whoever moves into a container.
    Point getOrigin() const { return Point{originX_, originY_}; }
    void setOrigin(int x, int y) {
        originX_ = x;
        originY_ = y;
    }
    void saveOrigin() { originStack_.push_back(Point{originX_, originY_}); }
    // The last saved origin comes back; false (nothing changed) on an empty stack.
    bool restoreOrigin();
    int getOriginDepth() const { return static_cast<int>(originStack_.size()); }

    void setFillColor(int r, int g, int b, int a) {
        fillR_ = r;
        fillG_ = g;
        fillB_ = b;
        fillA_ = a;
    }
    xuiTexture* getTarget() const { return target_; }

    // Copies the source rectangle of a texture to origin + (x, y), blended
    // with the texture's per-surface alpha. Skipped while clipped out.
    void drawTexture(const Rect& source, xuiTexture* texture, int x, int y);
    // Blends the fill colour over r (moved by the origin). Skipped while
    // clipped out and for an empty r.
    void fillRect(const Rect& r);
    // Sets every pixel of r (moved by the origin) to a raw colour, alpha
    // included, whatever the clip says.
    void clearRect(const Rect& r, uint32_t colour);

    // Text state, read by the text operations of fonts.
    xuiFont* getFont() const { return font_; }
    void setFont(xuiFont* font) { font_ = font; }
    int getHAlign() const { return halign_; }
    void setHAlign(int align) { halign_ = align; }
    int getVAlign() const { return valign_; }
    void setVAlign(int align) { valign_ = align; }
    int getTextAlpha() const { return textAlpha_; }
    void setTextAlpha(int alpha) { textAlpha_ = alpha; }

    // ---- Text (RenderContextText.cpp) ----
    // With the context's font, alignments and text alpha; without a font
    // everything measures 0 and draws nothing. Multi-line text knows two
    // escapes, each a backslash and a letter: "n" starts a line three
    // quarters of the strip height lower; "h" and the two characters after it
    // (read as digits) start a line that many pixels lower.

    // Sum of the advances, no kerning.
    int getTextWidth(const wchar_t* text) const;
    int getStringWidth(const std::wstring& text) const;
    // Adds each glyph width to *w and raises *h to the tallest glyph; no
    // kerning. The caller sets *w and *h first.
    void getTextExtent(const wchar_t* text, int* w, int* h) const;
    // As getTextExtent, with kerning.
    void getStringExtent(const std::wstring& text, int* w, int* h) const;
    // One width per line of a text with escapes (kerned, previous character
    // carried across lines); raises *h to the tallest glyph. The list is the
    // context's own and is refilled by each call.
    const std::vector<int>& measureLines(const wchar_t* text, int* h);
    const std::vector<int>& getLineWidths() const { return lineWidths_; }
    // One line at (x, y), aligned on its advance width, drawn with kerning.
    void drawText(const wchar_t* text, int x, int y);
    // Text with escapes; each line aligned on its own measured width.
    void drawTextMultiline(const wchar_t* text, int x, int y);

private:
    // Text helpers (RenderContextText.cpp).
    void measureLineWidths(std::wstring_view text, int* h);
    void applyTextAlpha();
    int drawCharacter(wchar_t c, wchar_t previous, int x, int y);
    int lineStartX(int line, int x0) const;

    std::vector<int> lineWidths_;

private:
    std::vector<Point> originStack_;
    int originX_ = 0;
    int originY_ = 0;
    xuiFont* font_ = nullptr;
    int halign_ = 0;  // 0 left, 1 centre, 2 right
    int valign_ = 1;  // 0 glyph bottom, 1 baseline, 2 centre, 3 glyph top at y
    int textAlpha_ = 255;
    std::vector<Rect> clipStack_;
    Rect clip_;
    bool clippedOut_ = true;
    int fillR_ = 0, fillG_ = 0, fillB_ = 0, fillA_ = 255;
    xuiTexture* target_;
};

}  // namespace lum
