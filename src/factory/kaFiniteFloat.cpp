#include "factory/kaFiniteFloat.h"

#include <cfloat>
#include <cmath>
#include <cwchar>

#include "xml/xmlAttributeList.h"

namespace lum {

float readFiniteFloat(const xmlAttributeList& attributes, std::wstring_view name, float fallback) {
    const wchar_t* text = attributes.resolved(name);
    if (text == nullptr) return fallback;
    // getFloat reads "inf" and "nan" as 0 and clamps an overflow to the
    // largest float; the runtime's conversion tells them apart.
    const double value = std::wcstod(text, nullptr);
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return fallback;
    return attributes.getFloat(name, fallback);
}

}  // namespace lum
