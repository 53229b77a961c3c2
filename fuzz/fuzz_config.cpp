// config.txt as the game reads it at start-up: every key's line applied to
// the options, the distributor link and the number separator, which every
// score shown then goes through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Text.h"
#include "application/kaOptions.h"
#include "base/Numbers.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzzing::scratchFolder() + "/config.txt";
    fuzzing::writeInput(path, data, size);
    lum::setNumberSeparator(L",");
    lum::kaOptions options;
    std::wstring link;
    options.loadConfig(platform::fromUtf8(path), link);
    lum::formatNumber(-1234567);
    return 0;
}
