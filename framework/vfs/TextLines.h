#pragma once
// The lines of the game's own small text files (config.txt, music.txt),
// read whole from the disk. Unlike vfsReadLine, nothing is lost: a last line
// without a line feed still counts, a carriage return before a line end is
// dropped, a UTF-8 byte-order mark at the start is skipped, and a line has no
// length limit. Each byte becomes one character, as the files are 8-bit text.
#include <string>
#include <string_view>
#include <vector>

namespace lum {

std::vector<std::wstring> splitTextLines(std::string_view bytes);
// False, with no lines, when the file can't be opened or read.
bool readTextFileLines(const std::wstring& path, std::vector<std::wstring>& lines);

}  // namespace lum
