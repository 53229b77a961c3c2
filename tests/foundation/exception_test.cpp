/*
 * Checks that an exception's description is built from its class name, quoted message, source and
 * line, and that the name and fields survive copying.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "base/Exception.h"

namespace {

// A source of up to 25 characters is kept whole. A longer one becomes three dots and its last 22,
// which is 25 again.
TEST(Exception, DescriptionNamesClassMessageShortenedSourceAndLine) {
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"main", "Exception : 'bad' in main line 176"},
        {"abcdefghijklmnopqrstuvwxy", "Exception : 'bad' in abcdefghijklmnopqrstuvwxy line 176"},   // 25: whole
        {"abcdefghijklmnopqrstuvwxyz", "Exception : 'bad' in ...efghijklmnopqrstuvwxyz line 176"},  // 26: last 22
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share one check.
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Exception(c.file, 176, "bad").getDescription(), c.expected);
    }
}

// Some constructors take no source or line and fill in their own. The expected texts for error
// numbers are the C library's wording.
TEST(Exception, SubclassesNameThemselvesAndFixTheirSource) {
    EXPECT_EQ(ArgumentNullException("node").getDescription(),
              "ArgumentNullException : 'node' in src\\kaApplication line 6094");
    EXPECT_EQ(OutOfMemoryException(218).getDescription(), "OutOfMemoryException : 'Out of memory!' in tzvfs line 218");
    EXPECT_EQ(ArgumentException("xuiImage", 7, "bad texture width").getDescription(),
              "ArgumentException : 'bad texture width' in xuiImage line 7");
    EXPECT_EQ(IOException(ENOENT).getDescription(),
              "IOException : 'No such file or directory' in src\\kaApplication line 7823");
    EXPECT_EQ(Win32Exception("main", 94, EACCES).getDescription(),
              "Win32Exception : 'Permission denied' in main line 94");
}

TEST(Exception, IOExceptionFromCurrentErrorEndsItsMessageWithALineFeed) {
    // Set just before the constructor, which is given no error number and takes the current one.
    errno = ENOENT;
    IOException e("vynPath", 83);
    EXPECT_EQ(e.message(), "No such file or directory\n");
    EXPECT_EQ(e.getDescription(), "IOException : 'No such file or directory\n' in vynPath line 83");
}

TEST(Exception, CopyKeepsFieldsAndClass) {
    try {
        throw IOException("tzvfs", 222, "gone");
    } catch (const Exception& caught) {
        Exception copy = caught;  // sliced copy of the base keeps the fields
        EXPECT_STREQ(caught.what(), "IOException");
        EXPECT_EQ(copy.message(), "gone");
        EXPECT_STREQ(copy.file(), "tzvfs");
        EXPECT_EQ(copy.line(), 222);
    }
    IOException original("tzvfs", 222, "gone");
    IOException copy(original);
    // A copy made as the same class keeps its name too.
    EXPECT_STREQ(copy.what(), "IOException");
    EXPECT_EQ(copy.getDescription(), original.getDescription());
}

}  // namespace
