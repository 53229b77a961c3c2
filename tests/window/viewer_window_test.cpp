// The viewer in a real window on a private X server: scripted clicks on the
// stage's check box and button change what the window shows.
#include "viewer_support.h"

using namespace viewer_test;

namespace {

using ViewerWindow = testing_support::WindowTest;

TEST_P(ViewerWindow, ClicksOnTheCheckBoxAndTheButtonChangeWhatIsDrawn) {
    StageArchive archive;
    const std::string bmp = archive.file("window.bmp");
    // The check box is clicked, then the button, and the pointer stays there.
    ASSERT_NO_FATAL_FAILURE(viewInWindow(server(), archive.dir(), "stage.xui", bmp, [](const WindowPointer& pointer) {
        pointer.clickAt(kBoxX + 20, kBoxY + 20);
        pointer.clickAt(kButtonX + 60, kButtonY + 20);
        pointer.moveTo(kButtonX + 61, kButtonY + 21);
    }));
    Screenshot shot(bmp);
    ASSERT_TRUE(shot.loaded());
    EXPECT_TRUE(looksLike(shot.rgb(kBoxX + 5, kBoxY + 5), kBoxOn));              // checked, pointer gone
    EXPECT_TRUE(looksLike(shot.rgb(kButtonX + 5, kButtonY + 5), kButtonHover));  // released, pointer over it
    EXPECT_TRUE(looksLike(shot.rgb(60, 50), kBackdrop));
}

BRINDLEMOOR_WINDOW_DEPTHS(ViewerWindow);

}  // namespace
