#pragma once
// Attribute values as the game's readers take them apart.
#include <string>
#include <vector>

namespace contentcheck {

// The number a value starts with, 0 when none.
int leadingInt(const std::string& text);
// The non-empty pieces between commas, as the game's comma lists are split.
std::vector<std::string> commaList(const std::string& text);
// A name longer than ext that ends with it.
bool hasExtension(const std::string& name, const std::string& ext);

}  // namespace contentcheck
