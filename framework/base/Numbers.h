#pragma once
// Display form of integers, and the unit random value.
#include <string>

namespace lum {

// The thousands separator, "," until the configuration sets it; "" means no grouping.
const std::wstring& numberSeparator();
void setNumberSeparator(const std::wstring& separator);

std::wstring formatNumber(int value);
std::wstring insertThousandsSeparators(const std::wstring& text);

// gameRandom() / 32767 in single precision, in [0, 1].
float randomUnit();

}  // namespace lum
