// The game under a long random soak: the real application on the real sample
// archive, driven for 100,000 frames of 40 ms in all by seeded random input,
// with restarts on the prepared players so every page is reached. No crash,
// no sanitizer report, no state that stops answering input, and every save
// file parses whenever it is written.
//
// The frames are split over shards of their own seeds so they run side by
// side. BRINDLEMOOR_SOAK_SEED=<seed> runs that one seed alone (a failure
// prints its seed), BRINDLEMOOR_SOAK_FRAMES=<n> gives each run n frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "soak_run.h"

namespace soak_test {
namespace {

constexpr int kShards = 8;
constexpr int kTotalFrames = 100000;
constexpr uint32_t kFirstSeed = 2413;

std::optional<long> fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    if (*end != '\0' || number < 0) {
        ADD_FAILURE() << name << " is no number: " << value;
        return std::nullopt;
    }
    return number;
}

class Soak : public testing::TestWithParam<int> {};

TEST_P(Soak, RandomInputNeverStopsTheGame) {
    const std::optional<long> seed = fromEnvironment("BRINDLEMOOR_SOAK_SEED");
    const std::optional<long> frames = fromEnvironment("BRINDLEMOOR_SOAK_FRAMES");
    if (seed.has_value() && GetParam() != 0) GTEST_SKIP() << "BRINDLEMOOR_SOAK_SEED runs one seed, in shard 0";
    SoakRun run(seed.has_value() ? static_cast<uint32_t>(*seed) : kFirstSeed + static_cast<uint32_t>(GetParam()),
                frames.has_value() ? static_cast<int>(*frames) : kTotalFrames / kShards);
    run.run();
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, testing::Range(0, kShards));

}  // namespace
}  // namespace soak_test
