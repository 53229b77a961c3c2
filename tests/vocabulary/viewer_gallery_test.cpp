// The sample content's engine gallery in the viewer, headless: its picture
// shows the elements where the gallery places them, and frames step its
// animations. (The window test clicks it.)
#include "gallery_places.h"

using namespace viewer_test;

namespace {

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sampleArchiveBuilt()); }
    std::string renderHeadless(int frames) { return renderGalleryHeadless(out_, frames); }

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

}  // namespace
