#pragma once
// Conversions between our wide text (wchar_t, UTF-32 here) and the encodings
// found at the edges: UTF-8 for file-system paths and save files, UTF-16 for
// archive index names and Expat. Malformed input becomes U+FFFD, never a crash.
#include <string>

namespace platform {

std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(const std::string& text);

std::u16string toUtf16(const std::wstring& text);
std::wstring fromUtf16(const char16_t* text, size_t length);
inline std::wstring fromUtf16(const std::u16string& text) { return fromUtf16(text.data(), text.size()); }

// Low byte of each character, for the 8-bit texts of the engine (messages).
std::string toNarrow(const std::wstring& text);
// Each byte widened to one character (config files are read one byte per character).
std::wstring fromNarrow(const std::string& text);

}  // namespace platform
