// The clipboard without a display: its own text, and the in-process text
// kept when the display it is asked to share cannot be reached.
#include <gtest/gtest.h>

#include <string>

#include "Clipboard.h"

namespace {

// Checks that a platform::Clipboard returns the last text set, tells an empty text from none at
// all, and keeps working on its own when sharing through a display fails.
TEST(ClipboardTest, HoldsTheLastTextUntilCleared) {
    platform::Clipboard clipboard;
    std::wstring text = L"untouched";
    EXPECT_FALSE(clipboard.getText(text));
    // A failed getText() must leave the caller's string as it was.
    EXPECT_EQ(text, L"untouched");
    clipboard.setText(L"\u00c5ngstr\u00f6m \u4e2d");
    clipboard.setText(L"");
    ASSERT_TRUE(clipboard.getText(text)) << "an empty text is still a text";
    EXPECT_EQ(text, L"");
    clipboard.setText(L"\u00c5ngstr\u00f6m \u4e2d");
    ASSERT_TRUE(clipboard.getText(text));
    EXPECT_EQ(text, L"\u00c5ngstr\u00f6m \u4e2d");
    clipboard.clear();
    EXPECT_FALSE(clipboard.getText(text));
}

TEST(ClipboardTest, ADisplayThatCannotBeReachedLeavesItInProcess) {
    platform::Clipboard clipboard;
    clipboard.setText(L"kept");
    // The same clipboard goes through all three names, so the text has to survive repeated
    // failures.
    for (const char* display : {":4097", "unix:4097", "not a display"}) {
        SCOPED_TRACE(display);
        EXPECT_FALSE(clipboard.shareThroughDisplay(display));
        EXPECT_FALSE(clipboard.isShared());
        std::wstring text;
        ASSERT_TRUE(clipboard.getText(text));
        EXPECT_EQ(text, L"kept");
    }
    // A failed share must not block later writes either.
    clipboard.setText(L"after");
    std::wstring text;
    ASSERT_TRUE(clipboard.getText(text));
    EXPECT_EQ(text, L"after");
}

}  // namespace
