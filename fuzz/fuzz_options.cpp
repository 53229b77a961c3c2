// options.mso as the game reads it at start-up: the labels it holds set the
// volumes and the four flags, and the options are written back as the next
// change would write them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Text.h"
#include "application/kaOptions.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::startSampleContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzzing::scratchFolder() + "/options.mso";
    fuzzing::writeInput(path, data, size);
    lum::kaOptions options;
    options.load(platform::fromUtf8(path));
    options.document();
    return 0;
}
