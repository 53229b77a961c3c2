#pragma once
// One kerning pair on its way into a font: the loader fills it from a "kern"
// element and hands the pair to the font named by id. Each character is the
// low 8 bits of its attribute's first character, read as a signed byte, so
// only characters 1 to 127 can ever match; 128 to 255 become negative.
#include <string>

#include "tree/xuiNode.h"

namespace lum {

class xuiFont;

class xuiKern : public xuiNode {
public:
    xuiKern();

    // The character an attribute value stands for: the low 8 bits of its
    // first character, sign-extended; 0 for an empty value.
    static short characterFromAttribute(const std::wstring& value);

    short getFirst() const { return first_; }
    short getSecond() const { return second_; }
    void setCharacters(short first, short second) {
        first_ = first;
        second_ = second;
    }
    float getAdjustment() const { return adjustment_; }
    void setAdjustment(float adjustment) { adjustment_ = adjustment; }
    xuiFont* getFont() const { return font_; }
    void setFont(xuiFont* font) { font_ = font; }

    // Appends the pair to the font; nothing without a font.
    void applyToFont();

private:
    short first_ = L' ';
    short second_ = L' ';
    float adjustment_ = 0.0f;
    xuiFont* font_ = nullptr;
};

}  // namespace lum
