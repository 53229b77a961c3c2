#pragma once
// The map's nine icon layouts, "map_1icons" to "map_9icons": layout N holds N
// slots, each with the four pictures of a scene button at its icon position
// and its count, name and highlighted name labels below. The icons are spread
// in up to three rows over the map's area.
#include <ostream>
#include <string>

namespace envsgen {

// Written in place of a fragment line holding only kMapLayoutsMark.
constexpr const char* kMapLayoutsMark = "<?maplayouts?>";

void writeMapLayouts(std::ostream& out, const std::string& indent);

}  // namespace envsgen
