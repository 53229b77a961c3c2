#pragma once
// What the fuzz targets share: a scratch folder of the process, the input
// written to a file in it, the built sample archive mounted as the game
// mounts it, the screen on SDL's dummy driver, and the real application
// started on the sample archive for the save-file readers.
//
// Everything is made once per process (libFuzzer runs every input in one
// process) and undone at exit.
#include <cstddef>
#include <cstdint>
#include <string>

namespace lum {
class kaApplication;
}

namespace fuzzing {

// The folder of this build's archive pair and loose files (build/game).
std::string sampleGameFolder();

// A folder of the process under the system's temporary folder.
const std::string& scratchFolder();
// Writes the input to path, replacing what was there.
void writeInput(const std::string& path, const uint8_t* data, size_t size);
// A fault no sanitizer sees (data lost): reported, then the process aborts,
// which libFuzzer counts as a crash.
[[noreturn]] void fault(const std::string& what);

// "std" as a disk mount and the sample archive pair as the default
// "archive" mount, on SDL's dummy video and audio drivers; then the tzSDL
// driver's 800 x 600 screen, so pictures load as they do in the game.
void startSampleContent();

// The real application started on the sample archive the way the run
// routine starts it, its documents loaded, its data folder under the scratch
// folder holding the golden save files of tests/fixtures/saves.
lum::kaApplication& game();
// A file of the game's data folder.
std::string dataFile(const std::string& name);

}  // namespace fuzzing
