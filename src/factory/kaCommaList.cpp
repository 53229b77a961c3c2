/*
 * Cuts a text at its commas in one scan from left to right.
 */
#include "factory/kaCommaList.h"

namespace lum {

std::vector<std::wstring> splitCommaList(const std::wstring& text) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(L',', start);
        if (comma == std::wstring::npos) comma = text.size();
        // For "a,,b" the second comma is at start itself, so nothing is added and the result is
        // "a" and "b".
        if (comma > start) pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

}  // namespace lum
