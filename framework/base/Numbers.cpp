/*
 * Formats integers with a configurable separator and bounds real numbers for conversion to int.
 */
#include "base/Numbers.h"

#include <sstream>

#include "base/Random.h"

namespace lum {

namespace {
std::wstring& separatorStorage() {
    // Created on first use, so it is ready even for code that runs during static initialisation.
    static std::wstring separator = L",";
    return separator;
}
}  // namespace

const std::wstring& numberSeparator() { return separatorStorage(); }

void setNumberSeparator(const std::wstring& separator) { separatorStorage() = separator; }

std::wstring formatNumber(int value) {
    std::wostringstream out;
    out << value;
    return insertThousandsSeparators(out.str());
}

std::wstring insertThousandsSeparators(const std::wstring& text) {
    const std::wstring& separator = numberSeparator();
    std::wstring result = text;
    if (separator.empty()) return result;
    int digits = 0;
    // Going from the right keeps the positions still to visit valid after an insert. "1234567"
    // becomes "1234,567", then "1,234,567". A sign resets the count, so "-123" gets no separator.
    for (size_t i = result.size(); i-- > 0;) {
        if (result[i] < L'0' || result[i] > L'9') {
            digits = 0;
            continue;
        }
        if (++digits > 3) {
            result.insert(i + 1, separator);
            digits = 1;
        }
    }
    return result;
}

int clampedToInt(double value, int lowest, int highest) {
    // Written as a negation because every comparison with NaN is false. Values in range are cut
    // toward zero: -2.9 gives -2.
    if (!(value > lowest)) return lowest;  // NaN too
    if (value >= highest) return highest;
    return static_cast<int>(value);
}

float randomUnit() {
    static const float kReciprocal = 1.0f / 32767.0f;
    return static_cast<float>(gameRandom()) * kReciprocal;
}

}  // namespace lum
