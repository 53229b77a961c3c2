/*
 * Fills the format in one pass from left to right, copying whatever doesn't match the next value.
 * A value that finds no match holds back those after it. L"%s: %d%%" with L"HP" and 5 gives L"HP:
 * 5%%".
 */
#include "base/ContentText.h"

namespace lum {

std::wstring formatContentText(const std::wstring& format, std::initializer_list<ContentArg> args) {
    std::wstring result;
    result.reserve(format.size());
    const ContentArg* next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        bool expected = format[i] == L'%' && i + 1 < format.size() && next != args.end() &&
                        format[i + 1] == next->conversion();
        if (!expected) {
            result += format[i];
            // "%%" is no conversion: both stay, and the second starts none.
            if (format[i] == L'%' && i + 1 < format.size() && format[i + 1] == L'%') result += format[++i];
            continue;
        }
        // Inserted text is not scanned again, so a "%d" inside a value stays literal.
        result += next->toText();
        ++next;
        ++i;
    }
    return result;
}

}  // namespace lum
