#pragma once
// The attributes of one start tag, in document order. get() resolves a value
// written as "@id" through the string table; getRaw() never does, for text a
// player typed (a name starting with "@" stays as typed).
//
// A list handed to startElement is valid only during that call: keep a copy.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lum {

class xmlStringTable;

class xmlAttributeList {
public:
    using Pair = std::pair<std::wstring, std::wstring>;  // name, value

    xmlAttributeList() = default;
    xmlAttributeList(std::vector<Pair> pairs, const xmlStringTable* table)
        : pairs_(std::move(pairs)), table_(table) {}

    int count() const { return static_cast<int>(pairs_.size()); }
    const Pair& at(int index) const { return pairs_[static_cast<size_t>(index)]; }

    // Names compare exactly (case-sensitive); the first pair of a name counts.
    bool has(std::wstring_view name) const { return find(name) != nullptr; }
    // The value, "@id" replaced by the table's text when the table has the id;
    // defaultValue when there is no such attribute.
    std::wstring get(std::wstring_view name, const std::wstring& defaultValue = std::wstring()) const;
    // The value as written.
    std::wstring getRaw(std::wstring_view name, const std::wstring& defaultValue = std::wstring()) const;
    // The resolved value read as a decimal integer: leading blanks and a sign
    // allowed, reading stops at the first other character, no digits give 0,
    // out of range gives the nearest int. defaultValue when missing.
    int getInt(std::wstring_view name, int defaultValue = 0) const;
    // The resolved value read as a decimal float (readDecimalFloat);
    // defaultValue when missing.
    float getFloat(std::wstring_view name, float defaultValue = 0.0f) const;

    // The decimal number a text starts with: leading blanks, a sign, digits
    // with an optional fraction and exponent; reading stops at the first
    // other character, no digits give 0. Beyond the float range it gives the
    // largest float of that sign; "inf", "nan" and hexadecimal read as 0.
    static float readDecimalFloat(std::wstring_view text);

    const xmlStringTable* stringTable() const { return table_; }

private:
    const std::wstring* find(std::wstring_view name) const;

    std::vector<Pair> pairs_;
    const xmlStringTable* table_ = nullptr;
};

}  // namespace lum
