/*
 * Turns SVG text into a Picture by way of files: render writes the SVG into the object's own
 * folder, runs rsvg-convert on it, waits for it to end and loads the PNG it wrote. The constructor
 * makes the folder and the destructor deletes it with whatever is left inside. A counter gives
 * each render call its own file names.
 */
#include "Rasteriser.h"

#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace content {

namespace fs = std::filesystem;

Rasteriser::Rasteriser() {
    std::string pattern = (fs::temp_directory_path() / "brindlemoor-picture-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer.
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = buffer.data();
}

Rasteriser::~Rasteriser() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

Picture Rasteriser::render(const std::string& svgText, int width, int height) {
    std::string base = folder_ + "/" + std::to_string(count_++);
    std::string svgPath = base + ".svg", pngPath = base + ".png";
    // The unnamed stream is closed at the end of this statement, so the file is written out before
    // the program starts.
    std::ofstream(svgPath, std::ios::binary) << svgText;
    std::string w = std::to_string(width), h = std::to_string(height);
    std::vector<std::string> argv = {"rsvg-convert", "-w", w, "-h", h, "-f", "png", "-o", pngPath, svgPath};
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which must not change before the spawn.
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        throw std::runtime_error("cannot run rsvg-convert (package librsvg2-bin)");
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("rsvg-convert failed");
    Picture picture = readPng(pngPath);
    if (picture.width() != width || picture.height() != height) {
        throw std::runtime_error("rsvg-convert gave " + std::to_string(picture.width()) + "x" +
                                 std::to_string(picture.height()) + " instead of " + w + "x" + h);
    }
    fs::remove(svgPath);
    fs::remove(pngPath);
    return picture;
}

}  // namespace content
