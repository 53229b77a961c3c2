#pragma once
// The sample content's engine gallery as the viewer draws it: where the
// gallery places its elements, counts of pixels there, and a headless run.
#include <filesystem>
#include <string>

#include "viewer_support.h"

namespace viewer_test {

// The archive pair the build makes from content/.
inline std::string sampleArchiveDir() { return std::string(BRINDLEMOOR_BUILD_DIR) + "/game"; }

struct Box {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

// Gallery places, from its layout comment.
constexpr Box kTitle{190, 14, 610, 54}, kTitleLeftOfText{0, 14, 180, 54};
constexpr Box kLeftTopCell{40, 104, 148, 144}, kRightTopCell{272, 104, 380, 144}, kLeftBottomCell{40, 196, 148, 236};
constexpr Box kLabelGrid{40, 104, 380, 236};
constexpr Box kPlay{420, 104, 470, 146};  // the left part, away from where the pointer ends
constexpr Box kCheck{420, 262, 446, 288};
constexpr Box kGulls{40, 470, 174, 534};
constexpr Box kLantern{180, 456, 270, 552};
constexpr int kSwatchY = 415, kSwatchX[] = {448, 514, 580, 646, 712};

inline int brightness(uint32_t rgb) { return int(rgb >> 16) + int(rgb >> 8 & 0xFF) + int(rgb & 0xFF); }

// Pixels in a box darker (ink) or lighter than a level of the three channels summed.
inline int countDarker(const Screenshot& shot, const Box& b, int level = 0x180) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) n += brightness(shot.rgb(x, y)) < level;
    return n;
}
inline int countLighter(const Screenshot& shot, const Box& b, int level = 0x240) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) n += brightness(shot.rgb(x, y)) > level;
    return n;
}
inline int countChanged(const Screenshot& a, const Screenshot& b, const Box& box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += !looksLike(a.rgb(x, y), b.rgb(x, y));
    return n;
}

// The gallery after some headless frames, as a BMP in outDir.
inline std::string renderGalleryHeadless(const testing_support::TempDir& outDir, int frames) {
    const std::string bmp = outDir.file("headless" + std::to_string(frames) + ".bmp");
    testing_support::CommandResult result = testing_support::runCommand(
        {BRINDLEMOOR_VIEW_TOOL, "--frames", std::to_string(frames), "--bmp", bmp, sampleArchiveDir(), "gallery.xui"});
    EXPECT_EQ(result.status, 0) << result.err;
    return bmp;
}

// Fails when the build made no sample archive.
inline ::testing::AssertionResult sampleArchiveBuilt() {
    if (std::filesystem::exists(sampleArchiveDir() + "/Brindlemoor.o")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no sample archive in " << sampleArchiveDir()
                                         << ": build the content target";
}

}  // namespace viewer_test
