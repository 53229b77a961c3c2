#include "Win32.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "Text.h"

namespace platform {

std::wstring executablePath() {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    return fromUtf8(std::string(buffer, static_cast<size_t>(length)));
}

std::wstring versionText() {
    wchar_t text[64];
    swprintf(text, 64, L"V%d.%d.%d.%d", BRINDLEMOOR_VERSION_MAJOR, BRINDLEMOOR_VERSION_MINOR,
             BRINDLEMOOR_VERSION_PATCH, BRINDLEMOOR_VERSION_TWEAK);
    return text;
}

void showMessageBox(const std::wstring& caption, const std::wstring& text) {
    std::string line = toUtf8(caption) + ": " + toUtf8(text) + "\n";
    fputs(line.c_str(), stderr);
    fflush(stderr);
}

namespace {

bool ensureFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0) return true;
    struct stat info;
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::wstring dataFolder(const std::wstring& company, const std::wstring& game) {
    std::string base;
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = getenv("HOME");
        if (!home || !*home) return {};
        base = std::string(home) + "/.local";
        if (!ensureFolder(base)) return {};
        base += "/share";
    }
    if (!ensureFolder(base)) return {};
    std::string path = base;
    for (const std::wstring& level : {company, game}) {
        if (level.empty()) continue;
        path += "/" + toUtf8(level);
        if (!ensureFolder(path)) return {};
    }
    return fromUtf8(path + "/");
}

std::string errorText(int code) {
    if (code == 0) return {};
    return strerror(code);
}

}  // namespace platform
