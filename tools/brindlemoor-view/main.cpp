// The document viewer for content authors: runs one document of an archive
// pair in the game's 800 x 600 window at 25 frames a second, with the
// engine's own update, drawing and input, so it can be seen and clicked.
//
//   brindlemoor-view [--frames N] [--bmp FILE] ARCHIVEDIR DOCUMENT
//
// DOCUMENT is an entry of the archive pair in ARCHIVEDIR, or a file on disk
// when it starts with "/". --frames N runs headless instead (SDL's dummy
// video and audio unless the environment names others): N frames of 40 ms,
// then it ends. --bmp FILE writes the last picture of the screen to FILE
// when the viewer ends (after the frames, or when the window is closed).
// The exit status is 0 when the document loaded and the picture was written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DocumentViewer.h"
#include "run/Main.h"
#include "Text.h"

namespace fs = std::filesystem;
using namespace lum;

namespace {

int usage() {
    fputs("usage: brindlemoor-view [--frames N] [--bmp FILE] ARCHIVEDIR DOCUMENT\n", stderr);
    return 2;
}

// A whole non-negative number, or -1.
int frameCount(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(text);
}

// The run routine makes the executable's folder current: paths become absolute first.
std::wstring absolute(const std::string& path) { return platform::fromUtf8(fs::absolute(path).string()); }

bool parseArguments(const std::vector<std::string>& args, ViewerOptions& options) {
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--frames" && hasValue) {
            options.frames = frameCount(args[++i]);
            if (options.frames < 0) return false;
        } else if (args[i] == "--bmp" && hasValue) {
            options.bmpPath = absolute(args[++i]);
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else {
            names.push_back(args[i]);
        }
    }
    if (names.size() != 2) return false;
    options.archiveDir = absolute(names[0]);
    options.document = platform::fromUtf8(names[1]);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ViewerOptions options;
    if (!parseArguments(std::vector<std::string>(argv + 1, argv + argc), options)) return usage();
    const fs::path dir(platform::toUtf8(options.archiveDir));
    if (!fs::is_regular_file(dir / "Brindlemoor.o") || !fs::is_regular_file(dir / "Brindlemoor.z")) {
        fprintf(stderr, "brindlemoor-view: no archive pair in %s\n", dir.string().c_str());
        return 1;
    }
    if (options.frames >= 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    DocumentViewer viewer(options);
    const int status = runProcess(viewer);
    return status != 0 ? status : viewer.succeeded() ? 0 : 1;
}
