/*
 * Takes attribute values and names apart without reporting bad input, which simply gives 0, an
 * empty list or false.
 */
#include "Values.h"

#include <stdexcept>

namespace contentcheck {

// "12px" gives 12; "px" and a number too large for an int make stoi throw and give 0.
int leadingInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Spaces are kept: "a, b" gives "a" and " b".
std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

bool hasExtension(const std::string& name, const std::string& ext) {
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

}  // namespace contentcheck
