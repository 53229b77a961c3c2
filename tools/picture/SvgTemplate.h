#pragma once
// SVG text with named values: every "{name}" (letters, digits, "_") is
// replaced by a value given for the picture or, failing that, by a palette
// colour as "#RRGGBB". A value that is itself a palette name becomes that
// colour. An unknown name is an error, so a typo never renders as black.
#include <map>
#include <string>

#include "Palette.h"

namespace content {

std::string expandTemplate(const std::string& text, const std::map<std::string, std::string>& values,
                           const Palette& palette);

}  // namespace content
