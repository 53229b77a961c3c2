/*
 * Reads whole text files into lines and escapes attribute values for the generator. A file that
 * doesn't exist is a normal result, which each caller judges for itself.
 */
#include "Fragment.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace envsgen {

std::optional<std::vector<std::string>> readFragment(const std::string& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Files with CRLF line ends give the same lines as those with LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The apostrophe can stay as it is because the values are put in double quotes.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace envsgen
