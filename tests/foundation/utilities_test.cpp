/*
 * Checks small helpers for paths, number formatting, random numbers, text conversion and platform
 * folders, mostly through tables of inputs and expected results. Number formatting and the random
 * generator keep global state, so tests set the separator or seed before relying on it. The
 * platform tests touch the real environment and file system, and put back the variable they
 * change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/Exception.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "test_support.h"
#include "Text.h"
#include "Win32.h"
#include "base/vynPath.h"

namespace {

using namespace lum;

TEST(VynPath, Tables) {
    struct Case {
        std::wstring input, directory, extension;
    };
    const Case cases[] = {
        {L"levels1.xui", L"", L"xui"},
        {L"readme", L"", L""},
        {L"a/b\\c/d.png", L"a/b\\c/", L"png"},
        {L"a\\b/c", L"a\\b/", L""},
        {L"dir.v2/file", L"dir.v2/", L"v2/file"},  // a dot in a folder name counts too
        {L"/usr/share/brindlemoor/", L"/usr/share/brindlemoor/", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.input));
        // The directory keeps its trailing separator, and either slash counts, whichever comes
        // last. The extension is whatever follows the last dot in the whole path.
        EXPECT_EQ(vynPath::directoryOf(c.input), c.directory);
        EXPECT_EQ(vynPath::extensionOf(c.input), c.extension);
    }
    // A slash is added only when the folder doesn't already end in one of either kind.
    EXPECT_EQ(vynPath::combine(L"/data", L"save1.mse"), L"/data/save1.mse");
    EXPECT_EQ(vynPath::combine(L"/data/", L"save1.mse"), L"/data/save1.mse");
    EXPECT_EQ(vynPath::combine(L"C:\\data\\", L"x"), L"C:\\data\\x");
}

TEST(VynPath, ChangeDirectoryThrowsIOExceptionFromItsSource) {
    try {
        vynPath::changeDirectory(L"/nonexistent/brindlemoor/folder");
        FAIL() << "no exception";
    } catch (const IOException& e) {
        EXPECT_STREQ(e.file(), "vynPath");
        EXPECT_EQ(e.line(), 83);
        EXPECT_EQ(e.message(), "No such file or directory\n");
    }
}

class NumberFormat : public ::testing::Test {
protected:
    // The separator outlives a test, so the destructor resets it even when an assertion ends the
    // test early.
    ~NumberFormat() override { setNumberSeparator(L","); }
};

TEST_F(NumberFormat, GroupsOfThreeFromTheRight) {
    struct Case {
        int value;
        const wchar_t* separator;
        const wchar_t* expected;
    };
    // Grouping starts at the right, so 1234567 splits into 1, 234 and 567. The last row is the
    // smallest int, which has no positive counterpart in int, so formatting can't simply negate
    // it.
    const Case cases[] = {
        {0, L",", L"0"},
        {999, L",", L"999"},
        {1000, L",", L"1,000"},
        {12345, L",", L"12,345"},
        {-1234, L",", L"-1,234"},
        {1000000, L"", L"1000000"},
        {1234567, L".", L"1.234.567"},
        {1234567, L" - ", L"1 - 234 - 567"},
        {-2147483647 - 1, L",", L"-2,147,483,648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        setNumberSeparator(c.separator);
        EXPECT_EQ(formatNumber(c.value), c.expected);
    }
    setNumberSeparator(L",");
    // Each run of digits in the text is grouped by itself, using the current separator.
    EXPECT_EQ(insertThousandsSeparators(L"Score: 12345 of 1000"), L"Score: 12,345 of 1,000");
}

TEST(GameRandom, FollowsTheDesignedSequence) {
    seedGameRandom(1);
    EXPECT_EQ(gameRandom(), 41);
    EXPECT_EQ(gameRandom(), 18467);
    EXPECT_EQ(gameRandom(), 6334);
    seedGameRandom(1);
    EXPECT_EQ(gameRandom(), 41);  // reseeding repeats it
}

TEST(GameRandom, UnitValueStaysInRangeAndReachesOne) {
    // Looks for a seed whose first value is 32767, then seeds again so that randomUnit draws that
    // same value. The loop has no upper bound and relies on such a seed existing. Since the result
    // can be exactly 1, code that scales it to an index must allow for the top value.
    unsigned seed = 0;
    for (;; ++seed) {
        seedGameRandom(seed);
        if (gameRandom() == 32767) break;
    }
    seedGameRandom(seed);
    EXPECT_EQ(randomUnit(), 1.0f);
    seedGameRandom(7);
    for (int i = 0; i < 100000; ++i) {
        float u = randomUnit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(Text, RoundTripsAccentedAndNonBmpText) {
    const std::wstring samples[] = {L"", L"plain", L"Brindlemo\u00f6r caf\u00e9", L"\U0001F3A8 palette",
                                    L"\u4e2d\u6587"};
    for (const std::wstring& text : samples) {
        EXPECT_EQ(platform::fromUtf8(platform::toUtf8(text)), text);
        EXPECT_EQ(platform::fromUtf16(platform::toUtf16(text)), text);
    }
    // A character above U+FFFF takes a surrogate pair in UTF-16.
    EXPECT_EQ(platform::toUtf16(L"\U0001F3A8").size(), 2u);
    EXPECT_EQ(platform::fromUtf8("\xff\x41"), L"\ufffdA");  // a stray byte doesn't stop the rest
    EXPECT_EQ(platform::fromUtf8("\xe2\x82"), L"\ufffd");   // truncated sequence
    EXPECT_EQ(platform::fromUtf8("\xc0\xaf"), L"\ufffd");   // overlong form
}

TEST(Platform, DataFolderIsCreatedUnderXdgDataHome) {
    testing_support::TempDir home;
    // The value is copied before setenv, which may invalidate the pointer getenv returned. An
    // empty variable is treated like an unset one and ends up unset.
    std::string saved = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    std::wstring folder = platform::dataFolder(L"Velmora Games", L"Brindlemoor");
    if (saved.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    // The returned folder ends in a slash, so a file name can be appended directly.
    EXPECT_EQ(folder, platform::fromUtf8(home.path() + "/Velmora Games/Brindlemoor/"));
    EXPECT_TRUE(std::filesystem::is_directory(home.path() + "/Velmora Games/Brindlemoor"));
}

TEST(Platform, ExecutablePathAndVersion) {
    std::wstring path = platform::executablePath();
    EXPECT_NE(path.find(L"test_foundation"), std::wstring::npos);
    std::wstring version = platform::versionText();
    EXPECT_EQ(version.substr(0, 1), L"V");
    // Three dots mean a version of four parts after the V.
    EXPECT_EQ(std::count(version.begin(), version.end(), L'.'), 3);
}

}  // namespace
