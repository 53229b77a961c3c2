// The sample content's engine gallery in the viewer: headless, its picture
// shows the elements where the gallery places them; in a window, clicks on
// its button and check box change what is drawn.
#include <filesystem>

#include "viewer_support.h"

using namespace viewer_test;
using testing_support::CommandResult;
using testing_support::runCommand;

namespace {

// The archive pair the build makes from content/.
std::string sampleArchiveDir() { return std::string(BRINDLEMOOR_BUILD_DIR) + "/game"; }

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

int brightness(uint32_t rgb) { return int(rgb >> 16) + int(rgb >> 8 & 0xFF) + int(rgb & 0xFF); }

// Pixels in a box darker (ink) or lighter than a level of the three channels summed.
int countDarker(const Screenshot& shot, const Box& b, int level = 0x180) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) n += brightness(shot.rgb(x, y)) < level;
    return n;
}
int countLighter(const Screenshot& shot, const Box& b, int level = 0x240) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) n += brightness(shot.rgb(x, y)) > level;
    return n;
}
int countChanged(const Screenshot& a, const Screenshot& b, const Box& box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += !looksLike(a.rgb(x, y), b.rgb(x, y));
    return n;
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(sampleArchiveDir() + "/Brindlemoor.o"))
            << "no sample archive in " << sampleArchiveDir() << ": build the content target";
    }
    // The gallery after some headless frames, as a BMP in the test's folder.
    std::string renderHeadless(int frames) {
        const std::string bmp = out_.file("headless" + std::to_string(frames) + ".bmp");
        CommandResult result = runCommand({BRINDLEMOOR_VIEW_TOOL, "--frames", std::to_string(frames), "--bmp", bmp,
                                           sampleArchiveDir(), "gallery.xui"});
        EXPECT_EQ(result.status, 0) << result.err;
        return bmp;
    }

    testing_support::TempDir out_;
};

TEST_F(GalleryTest, HeadlessPictureShowsTheElementsWhereTheGalleryPlacesThem) {
    Screenshot shot(renderHeadless(10));
    ASSERT_TRUE(shot.loaded());
    // The centred title's light letters, and nothing of it far left.
    EXPECT_GT(countLighter(shot, kTitle), 300);
    EXPECT_EQ(countLighter(shot, kTitleLeftOfText), 0);
    // Labels stand where their alignment puts them inside their cells.
    auto leftPart = [](Box b) { return Box{b.x0, b.y0, b.x0 + 20, b.y1}; };
    auto rightPart = [](Box b) { return Box{b.x1 - 20, b.y0, b.x1, b.y1}; };
    auto upperHalf = [](Box b) { return Box{b.x0, b.y0, b.x1, (b.y0 + b.y1) / 2}; };
    auto lowerHalf = [](Box b) { return Box{b.x0, (b.y0 + b.y1) / 2, b.x1, b.y1}; };
    EXPECT_GT(countDarker(shot, leftPart(kLeftTopCell)), 10);
    EXPECT_EQ(countDarker(shot, rightPart(kLeftTopCell)), 0);
    EXPECT_EQ(countDarker(shot, leftPart(kRightTopCell)), 0);
    EXPECT_GT(countDarker(shot, rightPart(kRightTopCell)), 10);
    EXPECT_GT(countDarker(shot, upperHalf(kLeftTopCell)), 10);
    EXPECT_EQ(countDarker(shot, lowerHalf(kLeftTopCell)), 0);
    EXPECT_EQ(countDarker(shot, upperHalf(kLeftBottomCell)), 0);
    EXPECT_GT(countDarker(shot, lowerHalf(kLeftBottomCell)), 10);
    // Frames: the opaque swatch is its colour; each later one lets more parchment through.
    EXPECT_TRUE(looksLike(shot.rgb(kSwatchX[0], kSwatchY), 0xE07A3C));
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(brightness(shot.rgb(kSwatchX[i], kSwatchY)), brightness(shot.rgb(kSwatchX[i - 1], kSwatchY)));
    EXPECT_LT(brightness(shot.rgb(kSwatchX[4], kSwatchY)), brightness(shot.rgb(479, kSwatchY)));
    EXPECT_LT(brightness(shot.rgb(42, 422)), 0x100);  // the dark frame under the light text
    // The disabled button draws its own texture.
    EXPECT_FALSE(looksLike(shot.rgb(430, 112), shot.rgb(600, 112)));
    // Images: the lantern's picture.
    EXPECT_GT(countDarker(shot, kLantern), 200);
}

TEST_F(GalleryTest, HeadlessFramesStepTheAnimations) {
    Screenshot first(renderHeadless(1)), later(renderHeadless(10));
    ASSERT_TRUE(first.loaded() && later.loaded());
    EXPECT_GT(countChanged(first, later, kGulls), 20);
    EXPECT_EQ(countChanged(first, later, kPlay), 0);
}

TEST_F(GalleryTest, ClicksOnTheButtonAndTheCheckBoxInAWindowChangeWhatIsDrawn) {
    if (std::string missing = missingWindowTool(); !missing.empty())
        GTEST_SKIP() << missing << " is not installed (scripts/setup.sh installs it)";
    Screenshot before(renderHeadless(10));
    ASSERT_TRUE(before.loaded());
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const std::string bmp = out_.file("window.bmp");
    ASSERT_NO_FATAL_FAILURE(viewInWindow(display, sampleArchiveDir(), "gallery.xui", bmp, [](const WindowPointer& p) {
        p.clickAt(433, 275);  // "Lantern lit"
        p.clickAt(495, 125);  // "Play", and the pointer stays over it
    }));
    Screenshot after(bmp);
    ASSERT_TRUE(after.loaded());
    EXPECT_GT(countChanged(before, after, kCheck), 20);  // checked
    EXPECT_GT(countChanged(before, after, kPlay), 100);  // hovered after the click
    EXPECT_EQ(countChanged(before, after, kLabelGrid), 0);  // the labels stay as they were
}

}  // namespace
