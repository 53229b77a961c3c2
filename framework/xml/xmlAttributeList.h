#pragma once
// The attributes of one start tag, in document order. get() resolves a value
// written as "@id" through the string table; getRaw() never does, for text a
// player typed (a name starting with "@" stays as typed).
//
// A list handed to startElement is valid only during that call: keep a copy
// (or take it whole, see xmlParser::startElementTaking).
//
// Every read is one look-up and copies nothing but what it returns. The
// names and values sit in one buffer, each as its length, its characters
// and a null character.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Numbers.h"

namespace lum {

class xmlStringTable;

class xmlAttributeList {
public:
    using Pair = std::pair<std::wstring, std::wstring>;  // name, value

    xmlAttributeList() = default;
    explicit xmlAttributeList(const xmlStringTable* table) : table_(table) {}
    xmlAttributeList(const std::vector<Pair>& pairs, const xmlStringTable* table);

    // Appends one pair.
    void add(std::wstring_view name, std::wstring_view value);

    // Fills a list in place, for a parser converting text straight into it:
    // made with room for the pairs to come (their characters, without the
    // nulls), it takes each name and then its value written from next() on
    // and ended by end(). The list keeps what was written when it goes.
    class Builder {
    public:
        Builder(xmlAttributeList& list, int pairs, size_t characters);
        ~Builder() { list_.chars_.resize(at_); }
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;

        wchar_t* next() { return &list_.chars_[at_ + 1]; }
        void end(const wchar_t* last);

    private:
        xmlAttributeList& list_;
        size_t at_;  // where the next piece's length goes
        bool name_ = true;
    };

    int count() const { return count_; }
    std::wstring_view name(int index) const { return pieceAt(pairAt(index)); }
    std::wstring_view rawValue(int index) const { return pieceAt(next(pairAt(index))); }

    // Names compare exactly (case-sensitive); the first pair of a name counts.
    bool has(std::wstring_view name) const { return find(name) != kNone; }
    // The value, "@id" replaced by the table's text when the table has the id;
    // defaultValue when there is no such attribute.
    std::wstring get(std::wstring_view name, const std::wstring& defaultValue = std::wstring()) const;
    // The value as written.
    std::wstring getRaw(std::wstring_view name, const std::wstring& defaultValue = std::wstring()) const;
    // The resolved value, null-terminated, or null when missing. Valid while
    // the list and the string table live.
    const wchar_t* resolved(std::wstring_view name) const;
    // The resolved value read as a decimal integer: leading blanks and a sign
    // allowed, reading stops at the first other character, no digits give 0,
    // out of range gives the nearest int. defaultValue when missing.
    int getInt(std::wstring_view name, int defaultValue = 0) const;
    // getInt, then clamped to [lowest, highest]; defaultValue when missing.
    int getIntWithin(std::wstring_view name, int lowest, int highest, int defaultValue = 0) const;
    // A position or offset, within -kLargestPosition..kLargestPosition, and a
    // size, within 0..kLargestSize; 0 when missing.
    int getPosition(std::wstring_view name) const { return getIntWithin(name, -kLargestPosition, kLargestPosition); }
    int getSize(std::wstring_view name) const { return getIntWithin(name, 0, kLargestSize); }
    // The resolved value read as a decimal float (readDecimalFloat);
    // defaultValue when missing.
    float getFloat(std::wstring_view name, float defaultValue = 0.0f) const;

    // The decimal integer a text starts with, as getInt reads it.
    static int readDecimalInt(const wchar_t* text);
    // The decimal number a text starts with: leading blanks, a sign, digits
    // with an optional fraction and exponent; reading stops at the first
    // other character, no digits give 0. Beyond the float range it gives the
    // largest float of that sign; "inf", "nan" and hexadecimal read as 0.
    static float readDecimalFloat(std::wstring_view text);

    const xmlStringTable* stringTable() const { return table_; }

private:
    static constexpr size_t kNone = std::wstring::npos;
    // Where the value of the first pair of that name starts, kNone when none.
    size_t find(std::wstring_view name) const;
    size_t pairAt(int index) const;
    size_t next(size_t piece) const { return piece + static_cast<size_t>(chars_[piece]) + 2; }
    std::wstring_view pieceAt(size_t piece) const {
        return std::wstring_view(chars_.data() + piece + 1, static_cast<size_t>(chars_[piece]));
    }

    std::wstring chars_;  // length, characters, null; for each name and value in turn
    int count_ = 0;
    const xmlStringTable* table_ = nullptr;
};

}  // namespace lum
