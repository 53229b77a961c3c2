// The sound-check tool on SDL's disk driver: what it records is sound, with
// the fade-in of one track, its fade-out, and the next track's fade-in.
#include <cmath>
#include <cstdlib>
#include <optional>

#include "audio_test_data.h"

using namespace audio_test;

namespace {

using testing_support::ScopedEnvironment;

struct Window {
    double rms;
    double hertz;  // from zero crossings
};

// The left channel in windows of 50 ms.
std::vector<Window> analyse(const std::string& raw) {
    constexpr size_t kWindow = 2205;
    size_t frames = raw.size() / 4;
    auto left = [&](size_t i) {
        return static_cast<int16_t>(static_cast<uint8_t>(raw[4 * i]) | static_cast<uint8_t>(raw[4 * i + 1]) << 8);
    };
    std::vector<Window> windows;
    for (size_t start = 0; start + kWindow <= frames; start += kWindow) {
        double energy = 0;
        int crossings = 0;
        for (size_t i = start; i < start + kWindow; ++i) {
            energy += static_cast<double>(left(i)) * left(i);
            if (i > start && (left(i) < 0) != (left(i - 1) < 0)) ++crossings;
        }
        windows.push_back({std::sqrt(energy / kWindow), crossings / 2.0 / (kWindow / 44100.0)});
    }
    return windows;
}

TEST(SoundCheckToolTest, DiskRecordingShowsTheEffectAndTheFades) {
    testing_support::TempDir dir;
    std::string raw = dir.file("out.raw");
    ScopedEnvironment environment(
        {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw}, {"SDL_DISKAUDIODELAY", "1"}});
    auto result = testing_support::runCommand({std::string(BRINDLEMOOR_BUILD_DIR) + "/tools/brindlemoor-sound-check"});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("device: default"), std::string::npos) << result.out;
    std::vector<Window> w = analyse(testing_support::readFile(raw));
    ASSERT_GT(w.size(), 60u);

    // The device runs before the first play: skip the silence it records.
    size_t start = 0;
    while (start < w.size() && w[start].rms < 20) ++start;
    ASSERT_LT(start + 20, w.size()) << "silent recording";
    // Track one (220 Hz) fades in over half a second to its plateau.
    size_t plateau = start + 12;
    EXPECT_LT(w[start + 1].rms, w[start + 5].rms);
    EXPECT_LT(w[start + 5].rms, w[start + 9].rms);
    EXPECT_NEAR(w[plateau].hertz, 220, 25);
    double one = w[plateau].rms;
    EXPECT_GT(one, 4000);
    // The effect (880 Hz) sounds over it somewhere.
    size_t effect = plateau;
    while (effect < w.size() && w[effect].rms < one * 1.1) ++effect;
    ASSERT_LT(effect, w.size()) << "no effect";
    // Then one fades down to silence before two (330 Hz) rises: no overlap.
    size_t gap = effect;
    while (gap < w.size() && w[gap].rms > one * 0.1) ++gap;
    ASSERT_LT(gap, w.size()) << "no fade-out";
    EXPECT_GT(w[gap - 3].rms, w[gap - 1].rms);
    size_t two = gap;
    while (two < w.size() && w[two].rms < one * 1.4) ++two;
    ASSERT_LT(two, w.size()) << "track two never reached its volume";
    EXPECT_NEAR(w[two].hertz, 330, 25);
    EXPECT_GE(two - gap, 8u);            // a fade-in of about half a second
    EXPECT_LT(w.back().rms, one * 0.2);  // and the music faded out at the end
}

}  // namespace
