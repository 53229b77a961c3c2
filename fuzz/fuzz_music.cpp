// music.txt as the game reads it at start-up: the table of scene names and
// the tracks they play.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Text.h"
#include "application/kaOptions.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzzing::scratchFolder() + "/music.txt";
    fuzzing::writeInput(path, data, size);
    std::map<std::wstring, std::wstring> table;
    lum::kaOptions::loadMusicTable(platform::fromUtf8(path), table);
    return 0;
}
