/*
 * Splits 8-bit text into wide lines, either from bytes in memory or from a whole file read first.
 * The file is opened in binary mode, so the splitter sees the line endings as they are on disk.
 */
#include "vfs/TextLines.h"

#include <fstream>
#include <iterator>

#include "vfs/tzvfs.h"

namespace lum {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::wstring widened(std::string_view bytes) {
    std::wstring line;
    line.reserve(bytes.size());
    // Going through unsigned char keeps byte 0xE9 at 233 where plain char is signed.
    for (char byte : bytes) line += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return line;
}

}  // namespace

// "a\r\n\nb" gives "a", "" and "b"; a final line feed adds no empty line after it.
std::vector<std::wstring> splitTextLines(std::string_view bytes) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    std::vector<std::wstring> lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(widened(line));
    }
    return lines;
}

bool readTextFileLines(const std::wstring& path, std::vector<std::wstring>& lines) {
    lines.clear();
    std::ifstream file(vfsDiskPath(path), std::ios::binary);
    if (!file) return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return false;
    lines = splitTextLines(bytes);
    return true;
}

}  // namespace lum
