#pragma once
// Display form of integers, the unit random value, and the bounds of the
// numbers that documents give.
#include <climits>
#include <string>

namespace lum {

// Document positions (and offsets) are read within -kLargestPosition to
// kLargestPosition, sizes within 0 to kLargestSize, so a sum of a few of them
// (a child's offset plus its containers', an edge, a clip) stays far from
// the int range.
constexpr int kLargestPosition = 32767;
constexpr int kLargestSize = 32767;

// A real number as an int, clamped into [lowest, highest] before the
// conversion (which would be undefined outside the int range); NaN gives lowest.
int clampedToInt(double value, int lowest = INT_MIN, int highest = INT_MAX);

// The thousands separator, "," until the configuration sets it; "" means no grouping.
const std::wstring& numberSeparator();
void setNumberSeparator(const std::wstring& separator);

std::wstring formatNumber(int value);
std::wstring insertThousandsSeparators(const std::wstring& text);

// gameRandom() / 32767 in single precision, in [0, 1].
float randomUnit();

}  // namespace lum
