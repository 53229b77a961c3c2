#pragma once
// What every save-file writer shares: the lines a save file starts with, and
// the one escaper for text that may come from a player, or from a file
// someone edited, inside a quoted attribute value.
#include <string>

namespace lum {

// UTF-8 with "&", "<", ">", "'" and '"' as their entities, tab, line feed and
// carriage return as character references (so they survive attribute
// normalisation), and every character XML 1.0 can't hold left out, so the
// file always parses again.
std::string escapeXml(const std::wstring& text);

// The XML declaration, the version comment and the opening "<xui>" line.
std::string saveFileStart(const std::wstring& versionText);

}  // namespace lum
