#pragma once
// The stand-in for what the game took from Win32: the executable's path and
// version, message boxes, the per-user data folder. The only code that reads
// /proc or calls fork and exec.
#include <string>

namespace platform {

// Full path of the running executable; empty when it can't be read.
std::wstring executablePath();

// "V%d.%d.%d.%d" from the build's project version.
std::wstring versionText();

// One line on stderr, "caption: text".
void showMessageBox(const std::wstring& caption, const std::wstring& text);

// $XDG_DATA_HOME (default ~/.local/share) / company / game, each level created
// when missing. Ends with "/". Empty when no base folder can be found.
std::wstring dataFolder(const std::wstring& company, const std::wstring& game);

// The system's text for an error code (errno here); empty when it has none.
std::string errorText(int code);

}  // namespace platform
