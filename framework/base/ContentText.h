#pragma once
// Texts that content supplies with "%d" and "%s" in them. The caller names the
// values it expects, in order; each replaces the next matching conversion
// ("%d" for a number, "%s" for a text). Every other "%" sequence, a
// conversion of the wrong kind and any conversion left over when the values
// run out stay as literal text, so a content text never reaches a printf format.
#include <initializer_list>
#include <string>

namespace lum {

class ContentArg {
public:
    ContentArg(int number) : number_(number), isText_(false) {}
    ContentArg(const wchar_t* text) : text_(text != nullptr ? text : L""), isText_(true) {}
    ContentArg(std::wstring text) : text_(std::move(text)), isText_(true) {}

    // 'd' or 's'.
    wchar_t conversion() const { return isText_ ? L's' : L'd'; }
    std::wstring toText() const { return isText_ ? text_ : std::to_wstring(number_); }

private:
    int number_ = 0;
    std::wstring text_;
    bool isText_;
};

std::wstring formatContentText(const std::wstring& format, std::initializer_list<ContentArg> args);

}  // namespace lum
