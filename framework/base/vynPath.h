#pragma once
// Path helpers. Both "/" and "\\" count as separators when reading a path.
#include <string>

namespace lum::vynPath {

// dir + name, with one "/" between them unless dir already ends in a separator.
std::wstring combine(const std::wstring& dir, const std::wstring& name);
// Up to and including the last separator; "" when there is none.
std::wstring directoryOf(const std::wstring& path);
// The text after the last "."; "" when there is none.
std::wstring extensionOf(const std::wstring& path);
// Throws IOException when the folder can't be entered.
void changeDirectory(const std::wstring& path);

}  // namespace lum::vynPath
