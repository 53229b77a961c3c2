#include <gtest/gtest.h>

#include <SDL.h>
#include <filesystem>
#include <unistd.h>
#include <zlib.h>

#include "base/Exception.h"
#include "test_support.h"
#include "Text.h"
#include "vfs/tzvfs.h"

namespace {

using namespace lum;
using testing_support::TempDir;
using testing_support::writeFile;

std::string le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

// One index record in the archive's format.
std::string record(uint32_t offset, uint32_t size, uint32_t stored, const std::u16string& name) {
    std::string r = le32(offset) + le32(size) + le32(stored) + le32(static_cast<uint32_t>(name.size()));
    for (char16_t u : name) r += std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    if (name.size() % 2) r += std::string(2, '\0');
    return r;
}

std::string readEntry(const std::wstring& path) {
    VfsStreamPtr s(vfsOpen(path));
    if (!s) return "<null>";
    std::vector<unsigned char> bytes = vfsReadAll(s.get());
    return std::string(bytes.begin(), bytes.end());
}

// Mounts a hand-made pair as "archive", the default.
class HandMadeArchive : public ::testing::Test {
protected:
    void mount(const std::string& index, const std::string& data) {
        writeFile(dir_.file("x.o"), index);
        writeFile(dir_.file("x.z"), data);
        vfsMountArchive(L"archive", platform::fromUtf8(dir_.file("x.z")), platform::fromUtf8(dir_.file("x.o")));
        vfsSetDefaultMount(L"archive");
    }
    ~HandMadeArchive() override { vfsUnmount(L"archive"); }
    TempDir dir_;
};

TEST_F(HandMadeArchive, RecordsOfOddAndEvenNameLengthsAreReadAndLookedUpLowerCased) {
    mount(record(0, 3, 3, u"ABCDE") + record(3, 2, 2, u"abcdef") + record(6, 1, 1, u"x"), "onetwoZ");
    EXPECT_EQ(readEntry(L"abcde"), "one");
    EXPECT_EQ(readEntry(L"AbCdEf"), "tw");
    EXPECT_EQ(readEntry(L"archive:X"), "Z");
    EXPECT_EQ(vfsFindMount(L"archive")->entries.size(), 3u);
}

TEST_F(HandMadeArchive, DuplicateNamesKeepTheFirstRecord) {
    mount(record(0, 5, 5, u"Same.txt") + record(5, 5, 5, u"same.TXT"), "firstlater");
    EXPECT_EQ(readEntry(L"same.txt"), "first");
}

TEST_F(HandMadeArchive, CorruptIndexKeepsTheWholeRecordsBeforeTheDamage) {
    std::string good = record(0, 2, 2, u"good");
    struct Case {
        const char* what;
        std::string tail;
    };
    const Case cases[] = {
        {"name longer than the file", le32(0) + le32(1) + le32(1) + le32(0x7FFFFFFF) + "ab"},
        {"truncated header", le32(0) + le32(1)},
        {"name cut short", record(0, 1, 1, u"cutoff").substr(0, 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mount(good + c.tail, "ok");
        EXPECT_EQ(vfsFindMount(L"archive")->entries.size(), 1u);
        EXPECT_EQ(readEntry(L"good"), "ok");
    }
}

TEST_F(HandMadeArchive, DamagedEntriesThrowInsteadOfGivingGarbage) {
    std::string packed(64, '\0');
    uLongf packedSize = packed.size();
    compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>("hello hello hello"), 17);
    packed.resize(packedSize);
    std::string garbage(packed.size(), 'x');
    mount(record(0, 100, 100, u"beyond") + record(0, 17, static_cast<uint32_t>(packed.size()), u"garbage") +
              record(0, 99, static_cast<uint32_t>(packed.size()), u"wrongsize"),
          garbage);
    for (const wchar_t* name : {L"beyond", L"garbage"}) {
        SCOPED_TRACE(platform::toUtf8(name));
        EXPECT_THROW(vfsOpen(name), IOException);
    }
    mount(record(0, 99, static_cast<uint32_t>(packed.size()), u"wrongsize"), packed);
    EXPECT_THROW(vfsOpen(L"wrongsize"), IOException);
}

TEST_F(HandMadeArchive, MissingEntriesThrowIOExceptionNamingTheEntry) {
    mount(record(0, 1, 1, u"a"), "a");
    try {
        vfsOpen(L"Missing.XUI");
        FAIL() << "no exception";
    } catch (const IOException& e) {
        EXPECT_STREQ(e.file(), "tzvfs");
        EXPECT_EQ(e.line(), 222);
        EXPECT_NE(e.message().find("missing.xui"), std::string::npos) << e.message();
    }
}

TEST_F(HandMadeArchive, MemoryStreamsClampSeeksAndReads) {
    mount(record(0, 10, 10, u"ten"), "0123456789");
    VfsStreamPtr s(vfsOpen(L"ten"));
    EXPECT_EQ(vfsSeek(s.get(), -5, 0), 0);
    EXPECT_EQ(s->position, 0);
    EXPECT_EQ(vfsSeek(s.get(), 10, 2), 0);
    EXPECT_EQ(s->position, 10);
    EXPECT_EQ(vfsSeek(s.get(), 0, 7), 1);
    EXPECT_EQ(vfsSeek(s.get(), 3, 0), 0);
    char buffer[16] = {};
    EXPECT_EQ(vfsRead(s.get(), buffer, 3, 5), 2u);  // 7 bytes left: two 3-byte elements
    EXPECT_EQ(std::string(buffer, 6), "345678");
    EXPECT_EQ(s->position, 9);
    EXPECT_EQ(vfsRead(s.get(), buffer, 3, 1), 0u);
    EXPECT_EQ(vfsSeek(s.get(), -2, 1), 0);
    EXPECT_EQ(vfsRead(s.get(), buffer, 1, 100), 3u);
}

TEST_F(HandMadeArchive, LinesSplitAt255AndKeepTheLastLine) {
    std::string text = std::string(300, 'a') + "\nsecond\r\nthird\rlast";
    mount(record(0, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(text.size()), u"config.txt"), text);
    VfsStreamPtr s(vfsOpen(L"config.txt"));
    wchar_t buffer[kVfsLineCapacity];
    std::vector<std::wstring> lines;
    while (vfsReadLine(s.get(), buffer)) lines.push_back(buffer);
    const std::vector<std::wstring> expected = {std::wstring(255, L'a'), std::wstring(45, L'a'), L"second", L"",
                                                L"third", L"last"};
    EXPECT_EQ(lines, expected);
}

TEST_F(HandMadeArchive, UnknownMountFallsBackToTheDefaultAndNoMountGivesNull) {
    mount(record(0, 1, 1, u"a.txt"), "A");
    EXPECT_EQ(readEntry(L"nosuchmount:a.txt"), "A");
    EXPECT_EQ(vfsOpen(L"archive:"), nullptr);
    vfsUnmount(L"archive");
    EXPECT_EQ(vfsOpen(L"a.txt"), nullptr);
}

TEST_F(HandMadeArchive, ReplacingTheDefaultMountLeavesNoDanglingDefault) {
    mount(record(0, 1, 1, u"a.txt"), "1");
    mount(record(0, 1, 1, u"a.txt"), "2");  // same name, mounted again
    EXPECT_EQ(readEntry(L"a.txt"), "2");
}

TEST_F(HandMadeArchive, TruncatedDataFileThrowsForEntriesPastItsEnd) {
    mount(record(0, 4, 4, u"whole") + record(4, 8, 8, u"cut"), "abcdefg");
    EXPECT_EQ(readEntry(L"whole"), "abcd");
    EXPECT_THROW(vfsOpen(L"cut"), IOException);
}

TEST_F(HandMadeArchive, SdlReadStreamReadsAndSeeksTheEntry) {
    mount(record(0, 6, 6, u"six"), "abcdef");
    SDL_RWops* rw = vfsRwFromStream(vfsOpen(L"six"));
    char buffer[4] = {};
    EXPECT_EQ(SDL_RWseek(rw, 2, RW_SEEK_SET), 2);
    EXPECT_EQ(SDL_RWread(rw, buffer, 1, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "cde");
    EXPECT_EQ(SDL_RWtell(rw), 5);
    EXPECT_EQ(SDL_RWwrite(rw, "x", 1, 1), 0);
    EXPECT_EQ(SDL_RWclose(rw), 0);
    EXPECT_EQ(vfsRwSeek(nullptr, 0, 0), -1);
    EXPECT_STREQ(SDL_GetError(), "Error seeking in datastream");
}

// Loose files in the current folder through "std:".
TEST(DiskMount, OpensLooseFilesAndGivesEmptyStreamsForMissingOnes) {
    TempDir dir;
    writeFile(dir.file("Config.txt"), "loose");
    writeFile(dir.file("sub/deep.txt"), "deep");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    vfsAddMount(vfsCreateDiskMount(L"std"));
    EXPECT_EQ(readEntry(L"std:Config.txt"), "loose");
    EXPECT_EQ(readEntry(L"std:sub\\deep.txt"), "deep");
    VfsStreamPtr missing(vfsOpen(L"std:absent.txt"));
    ASSERT_NE(missing, nullptr);
    char byte;
    EXPECT_EQ(vfsRead(missing.get(), &byte, 1, 1), 0u);
    EXPECT_EQ(vfsSeek(missing.get(), 0, 0), 1);
    vfsUnmount(L"std");
    ASSERT_EQ(chdir(previous), 0);
}

// The packer and the reader agree on the format.
TEST(Packer, RoundTripsAFolder) {
    TempDir source;
    std::string incompressible;
    uint32_t x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        incompressible += static_cast<char>(x >> 24);
    }
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Scenes/Harbour/HARBOUR.xui", std::string(2000, 'h')},
        {"empty.txt", ""},
        {"noise.bin", incompressible},
        {"caf\xc3\xa9/\xf0\x9f\x8e\xa8.txt", "accented and non-BMP"},
        {"odd", "5"},
    };
    for (const auto& [name, bytes] : files) writeFile(source.file(name), bytes);
    testing_support::MountedArchive archive(source.path());
    const VfsMount* mount = vfsFindMount(L"archive");
    ASSERT_NE(mount, nullptr);
    ASSERT_EQ(mount->entries.size(), files.size());
    EXPECT_LT(mount->entries.at(L"scenes/harbour/harbour.xui").storedSize, 2000u);
    EXPECT_EQ(mount->entries.at(L"noise.bin").storedSize, 4096u);
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readEntry(platform::fromUtf8(name)), bytes);
    }
}

TEST(ArchiveTool, ListsAndCatsEntriesAndFailsClearlyOnMissingOnes) {
    TempDir source, out;
    writeFile(source.file("Docs/A.txt"), "alpha");
    testing_support::packArchive(source.path(), out.path());
    auto listed = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "list", out.path()});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "docs/a.txt\t5\t5\n");
    auto found = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "cat", out.path(), "DOCS/a.TXT"});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, "alpha");
    auto missing = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "cat", out.path(), "nope.txt"});
    EXPECT_NE(missing.status, 0);
    EXPECT_EQ(missing.err, "Exception: IOException : 'No such file or directory: nope.txt' in tzvfs line 222\n");
    auto noPair = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "list", source.path()});
    EXPECT_NE(noPair.status, 0);
}

}  // namespace
