#pragma once
// The flags of a player's profile that its save file holds, by attribute
// name, in the order the file writes them; the reader takes the same names.
#include <vector>

#include "application/kaPlayerProfile.h"

namespace lum {

struct kaProfileFlag {
    const char* name;
    bool kaPlayerProfile::*field;
};

const std::vector<kaProfileFlag>& savedProfileFlags();

}  // namespace lum
