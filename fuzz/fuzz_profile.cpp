// A player's save<n>.mse as the game reads it when the player is chosen:
// the profile goes onto the map, the heads-up display and the win screens,
// its found-object lists are restored, and it is written back as the next
// save would write it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "application/kaApplication.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzzing::dataFile("save1.mse");
    lum::kaApplication& app = fuzzing::game();
    fuzzing::writeInput(path, data, size);
    app.loadProfile(L"save1.mse");
    app.writeProfile(true);
    return 0;
}
