// The formatter for texts that content supplies: only the conversions the
// caller fills are replaced; everything else stays as written.
#include <gtest/gtest.h>

#include "base/ContentText.h"

namespace lum {
namespace {

TEST(ContentText, FillsOnlyTheExpectedConversionsInOrder) {
    struct Case {
        const char* name;
        std::wstring format;
        std::wstring expected;
    };
    // Filled with 7 and then "Ann".
    const Case cases[] = {
        {"both in order", L"%d and %s", L"7 and Ann"},
        {"the text waits for the number", L"Welcome, %s!", L"Welcome, %s!"},
        {"wrong order: only the number's conversion counts", L"%s then %d", L"%s then 7"},
        {"more conversions than values", L"%d %s %d %s", L"7 Ann %d %s"},
        {"other sequences", L"100% sure: %x %n %ls %%d %d", L"100% sure: %x %n %ls %%d 7"},
        {"a percent sign at the end", L"%d%", L"7%"},
        {"no conversions", L"plain", L"plain"},
        {"empty", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatContentText(c.format, {7, L"Ann"}), c.expected);
    }
}

TEST(ContentText, ValuesAreNeverReadAsFormats) {
    EXPECT_EQ(formatContentText(L"%s and %d", {L"%d%s%n", -12}), L"%d%s%n and -12");
    EXPECT_EQ(formatContentText(L"%d/%d", {3, 50}), L"3/50");
    EXPECT_EQ(formatContentText(L"Welcome, %s!", {std::wstring(L"Ann")}), L"Welcome, Ann!");
    EXPECT_EQ(formatContentText(L"%d", {}), L"%d");
    EXPECT_EQ(formatContentText(L"x", {1, 2}), L"x");
}

}  // namespace
}  // namespace lum
