#pragma once
// The comma lists of game attributes: pieces between commas, empty ones
// skipped, blanks kept as part of the pieces.
#include <string>
#include <vector>

namespace lum {

std::vector<std::wstring> splitCommaList(const std::wstring& text);

}  // namespace lum
