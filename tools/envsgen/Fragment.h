#pragma once
// A fragment of the main document: XML text copied in as it is, line by line.
#include <optional>
#include <string>
#include <vector>

namespace envsgen {

// The lines of the file, or nothing when it does not exist; throws when it
// exists but cannot be read.
std::optional<std::vector<std::string>> readFragment(const std::string& path);

// Attribute text with the XML specials escaped.
std::string escape(const std::string& text);

}  // namespace envsgen
