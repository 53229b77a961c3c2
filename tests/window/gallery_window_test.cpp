// The sample content's engine gallery in the viewer's window: clicks on its
// button and check box change what is drawn, against the headless picture.
#include "gallery_places.h"

using namespace viewer_test;

namespace {

class GalleryWindow : public testing_support::WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(sampleArchiveBuilt());
        WindowTest::SetUp();
    }
    testing_support::TempDir out_;
};

TEST_P(GalleryWindow, ClicksOnTheButtonAndTheCheckBoxInAWindowChangeWhatIsDrawn) {
    Screenshot before(renderGalleryHeadless(out_, 10));
    ASSERT_TRUE(before.loaded());
    const std::string bmp = out_.file("window.bmp");
    ASSERT_NO_FATAL_FAILURE(viewInWindow(server(), sampleArchiveDir(), "gallery.xui", bmp, [](const WindowPointer& p) {
        p.clickAt(433, 275);  // "Lantern lit"
        p.clickAt(495, 125);  // "Play", and the pointer stays over it
    }));
    Screenshot after(bmp);
    ASSERT_TRUE(after.loaded());
    EXPECT_GT(countChanged(before, after, kCheck), 20);     // checked
    EXPECT_GT(countChanged(before, after, kPlay), 100);     // hovered after the click
    EXPECT_EQ(countChanged(before, after, kLabelGrid), 0);  // the labels stay as they were
}

BRINDLEMOOR_WINDOW_DEPTHS(GalleryWindow);

}  // namespace
