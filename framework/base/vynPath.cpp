/*
 * Splits and joins wide-character paths by plain string search; only changeDirectory() reaches the
 * system, handing chdir the path as UTF-8.
 */
#include "base/vynPath.h"

#include <unistd.h>

#include "base/Exception.h"
#include "Text.h"

namespace lum::vynPath {

namespace {
bool isSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }
}  // namespace

std::wstring combine(const std::wstring& dir, const std::wstring& name) {
    // empty() has to be tested first, since back() on an empty string is undefined.
    if (!dir.empty() && isSeparator(dir.back())) return dir + name;
    return dir + L"/" + name;
}

std::wstring directoryOf(const std::wstring& path) {
    size_t last = path.find_last_of(L"/\\");
    // For example, "a/b.png" gives "a/", which combine() accepts without adding a second
    // separator.
    return last == std::wstring::npos ? std::wstring() : path.substr(0, last + 1);
}

std::wstring extensionOf(const std::wstring& path) {
    size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : path.substr(dot + 1);
}

void changeDirectory(const std::wstring& path) {
    if (chdir(platform::toUtf8(path).c_str()) != 0) throw IOException("vynPath", 83);
}

}  // namespace lum::vynPath
