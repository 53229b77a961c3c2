// The save files' writer: the new content replaces the old file only once it
// is whole; every failure keeps the old file, leaves no temporary file behind
// and says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "Text.h"
#include "file_size_limit.h"
#include "test_support.h"
#include "vfs/AtomicFile.h"

namespace lum {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

FileWriteResult write(const std::string& path, const std::string& bytes) {
    return writeFileAtomically(platform::fromUtf8(path), bytes);
}

TEST(AtomicFile, WritesANewFileAndReplacesAnOldOne) {
    TempDir dir;
    // An accented and a non-BMP name: the path crosses wide text and UTF-8.
    const std::string path = dir.file("Éclair \xF0\x9F\x90\xA6.mse");
    ASSERT_TRUE(write(path, "first\n").ok());
    EXPECT_EQ(readFile(path), "first\n");
    const FileWriteResult result = write(path, "second, longer\n");
    EXPECT_TRUE(result.ok()) << result.message;
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(readFile(path), "second, longer\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Éclair \xF0\x9F\x90\xA6.mse"});
    // Empty content is content too, and backslashes are read as separators.
    ASSERT_TRUE(writeFileAtomically(platform::fromUtf8(dir.path()) + L"\\empty.mso", "").ok());
    EXPECT_EQ(readFile(dir.file("empty.mso")), "");
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    TempDir dir;
    const std::string path = dir.file("options.mso");
    writeFile(path, "old content\n");
    FileWriteResult result;
    {
        FileSizeLimit limit(8);
        result = write(path, "new content that does not fit\n");
    }
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
    EXPECT_EQ(readFile(path), "old content\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"options.mso"});
}

TEST(AtomicFile, AMissingFolderIsReportedAndCreatesNothing) {
    TempDir dir;
    const FileWriteResult result = write(dir.file("gone/options.mso"), "x");
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_NE(result.message.find("gone/options.mso"), std::string::npos) << result.message;
    EXPECT_TRUE(namesIn(dir.path()).empty());
    EXPECT_EQ(writeFileAtomically(L"", "x").error, ENOENT);
}

TEST(AtomicFile, ARenameThatFailsRemovesTheTemporaryFile) {
    TempDir dir;
    // A folder with something in it where the file should be: the rename is refused.
    writeFile(dir.file("options.mso/keep"), "kept");
    const FileWriteResult result = write(dir.file("options.mso"), "x");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error, 0);
    EXPECT_EQ(readFile(dir.file("options.mso/keep")), "kept");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"options.mso"});
}

TEST(AtomicFile, AFolderWithoutWritePermissionKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
    TempDir dir;
    const std::string folder = dir.file("locked");
    const std::string path = folder + "/options.mso";
    writeFile(path, "old\n");
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    const FileWriteResult result = write(path, "new\n");
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(result.error, EACCES);
    EXPECT_EQ(readFile(path), "old\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"options.mso"});
}

}  // namespace
}  // namespace lum
