#include "xml/xmlAttributeList.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <string>

#include "xml/xmlStringTable.h"

namespace lum {

namespace {

// Names are short: compared in place rather than through the library.
bool sameText(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

xmlAttributeList::xmlAttributeList(const std::vector<Pair>& pairs, const xmlStringTable* table) : table_(table) {
    for (const Pair& pair : pairs) add(pair.first, pair.second);
}

xmlAttributeList::Builder::Builder(xmlAttributeList& list, int pairs, size_t characters)
    : list_(list), at_(list.chars_.size()) {
    list_.chars_.resize(at_ + characters + 4 * static_cast<size_t>(pairs));
}

void xmlAttributeList::Builder::end(const wchar_t* last) {
    wchar_t* first = next();
    const size_t length = static_cast<size_t>(last - first);
    list_.chars_[at_] = static_cast<wchar_t>(length);
    first[length] = L'\0';
    at_ += length + 2;
    if (!name_) ++list_.count_;
    name_ = !name_;
}

void xmlAttributeList::add(std::wstring_view name, std::wstring_view value) {
    Builder builder(*this, 1, name.size() + value.size());
    for (std::wstring_view text : {name, value}) builder.end(std::copy(text.begin(), text.end(), builder.next()));
}

size_t xmlAttributeList::pairAt(int index) const {
    size_t at = 0;
    for (int i = 0; i < index; ++i) at = next(next(at));
    return at;
}

size_t xmlAttributeList::find(std::wstring_view name) const {
    size_t at = 0;
    for (int i = 0; i < count_; ++i, at = next(next(at))) {
        if (sameText(pieceAt(at), name)) return next(at);
    }
    return kNone;
}

const wchar_t* xmlAttributeList::resolved(std::wstring_view name) const {
    size_t at = find(name);
    if (at == kNone) return nullptr;
    std::wstring_view value = pieceAt(at);
    // Only a whole value of "@" and an id is a reference.
    if (table_ && !value.empty() && value[0] == L'@') {
        if (const std::wstring* text = table_->lookup(value.substr(1))) return text->c_str();
    }
    return value.data();
}

std::wstring xmlAttributeList::get(std::wstring_view name, const std::wstring& defaultValue) const {
    const wchar_t* value = resolved(name);
    return value ? std::wstring(value) : defaultValue;
}

std::wstring xmlAttributeList::getRaw(std::wstring_view name, const std::wstring& defaultValue) const {
    size_t at = find(name);
    return at != kNone ? std::wstring(pieceAt(at)) : defaultValue;
}

namespace {

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The common case read without the library's scan: an optional minus and up
// to nine digits, ended by an ASCII character that is no digit. False for
// anything else (blanks first, more digits, other characters after them).
bool readPlainInt(const wchar_t* text, int& out) {
    const bool negative = *text == L'-';
    const wchar_t* at = negative ? text + 1 : text;
    int value = 0, digits = 0;
    for (; isDigit(*at) && digits < 9; ++at, ++digits) value = value * 10 + (*at - L'0');
    if (digits == 0 || isDigit(*at) || static_cast<unsigned long>(*at) >= 0x80) return false;
    out = negative ? -value : value;
    return true;
}

}  // namespace

int xmlAttributeList::readDecimalInt(const wchar_t* text) {
    int plain = 0;
    if (readPlainInt(text, plain)) return plain;
    long value = std::wcstol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

int xmlAttributeList::getInt(std::wstring_view name, int defaultValue) const {
    const wchar_t* value = resolved(name);
    return value ? readDecimalInt(value) : defaultValue;
}

int xmlAttributeList::getIntWithin(std::wstring_view name, int lowest, int highest, int defaultValue) const {
    const wchar_t* value = resolved(name);
    return value ? std::clamp(readDecimalInt(value), lowest, highest) : defaultValue;
}

float xmlAttributeList::getFloat(std::wstring_view name, float defaultValue) const {
    const wchar_t* value = resolved(name);
    return value ? readDecimalFloat(value) : defaultValue;
}

namespace {

// The decimal prefix of a text as plain ASCII for from_chars.
struct DecimalPrefix {
    std::string text;        // [-]digits[.digits][e[-]digits], no "+"
    bool hasDigits = false;  // in the mantissa
    // The power of ten of the leading significant digit, for telling an
    // overflow from an underflow; only meaningful when the value isn't 0.
    long long magnitude = 0;
};

DecimalPrefix scanDecimalPrefix(std::wstring_view s) {
    DecimalPrefix p;
    size_t at = 0;
    while (at < s.size() && std::iswspace(static_cast<wint_t>(s[at]))) ++at;
    if (at < s.size() && (s[at] == L'+' || s[at] == L'-')) {
        if (s[at] == L'-') p.text += '-';
        ++at;
    }
    long long integerDigits = 0, leadingZeros = 0;  // significant integer digits; zeros after the point
    bool significant = false;
    for (; at < s.size() && isDigit(s[at]); ++at) {
        p.text += static_cast<char>(s[at]);
        p.hasDigits = true;
        if (s[at] != L'0') significant = true;
        if (significant) ++integerDigits;
    }
    if (at < s.size() && s[at] == L'.') {
        p.text += '.';
        for (++at; at < s.size() && isDigit(s[at]); ++at) {
            p.text += static_cast<char>(s[at]);
            p.hasDigits = true;
            if (s[at] != L'0') significant = true;
            if (!significant) ++leadingZeros;
        }
    }
    if (!p.hasDigits) return p;
    long long exponent = 0;
    if (at < s.size() && (s[at] == L'e' || s[at] == L'E')) {
        size_t digits = at + 1;
        bool negative = false;
        if (digits < s.size() && (s[digits] == L'+' || s[digits] == L'-')) negative = s[digits++] == L'-';
        if (digits < s.size() && isDigit(s[digits])) {
            p.text += negative ? "e-" : "e";
            for (; digits < s.size() && isDigit(s[digits]); ++digits) {
                p.text += static_cast<char>(s[digits]);
                exponent = std::min<long long>(exponent * 10 + (s[digits] - L'0'), LLONG_MAX / 100);
            }
            if (negative) exponent = -exponent;
        }
    }
    p.magnitude = (integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1)) + exponent;
    return p;
}

}  // namespace

float xmlAttributeList::readDecimalFloat(std::wstring_view text) {
    DecimalPrefix prefix = scanDecimalPrefix(text);
    if (!prefix.hasDigits) return 0.0f;
    const bool negative = prefix.text[0] == '-';
    double value = 0.0;
    const char* first = prefix.text.data();
    auto result = std::from_chars(first, first + prefix.text.size(), value);
    if (result.ec == std::errc::result_out_of_range) value = prefix.magnitude > 0 ? DBL_MAX : 0.0;
    if (result.ec == std::errc::result_out_of_range && negative) value = -value;
    return static_cast<float>(std::clamp<double>(value, -FLT_MAX, FLT_MAX));
}

}  // namespace lum
