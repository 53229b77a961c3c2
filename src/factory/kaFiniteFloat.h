#pragma once
// A real attribute that must be a usable number of seconds: a value written
// as infinity, not-a-number or beyond the float range is refused like a
// missing one and gives fallback; otherwise the value as getFloat reads it
// (a text that is no number gives 0).
#include <string_view>

namespace lum {

class xmlAttributeList;

float readFiniteFloat(const xmlAttributeList& attributes, std::wstring_view name, float fallback);

}  // namespace lum
