/*
 * Fills the "{name}" places of an SVG text in a single pass from left to right. Replacements go
 * straight to the output and are not scanned again, so a value containing braces is not expanded
 * further.
 */
#include "SvgTemplate.h"

#include <cctype>
#include <stdexcept>

namespace content {

namespace {

bool isNameChar(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::string expandTemplate(const std::string& text, const std::map<std::string, std::string>& values,
                           const Palette& palette) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // For "{sky}" at i = 0, end stops at 4, on the closing brace. Braces around anything else,
        // such as "{fill:red}" in a style sheet or "{}", fail the next test and are copied
        // character by character.
        size_t end = i + 1;
        while (text[i] == '{' && end < text.size() && isNameChar(text[end])) ++end;
        if (text[i] != '{' || end == i + 1 || end >= text.size() || text[end] != '}') {
            out += text[i++];
            continue;
        }
        std::string name = text.substr(i + 1, end - i - 1);
        auto value = values.find(name);
        std::string replacement = value != values.end() ? value->second : name;
        auto colour = palette.names().find(replacement);
        if (colour != palette.names().end()) {
            replacement = colour->second;
        } else if (value == values.end()) {
            throw std::runtime_error("no value or palette colour named {" + name + "}");
        }
        out += replacement;
        i = end + 1;
    }
    return out;
}

}  // namespace content
