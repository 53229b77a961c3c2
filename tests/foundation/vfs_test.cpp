/*
 * Tests the virtual file system from raw archive bytes up to the command-line archive tool.
 * Helpers write index records and data files by hand, mount the pair under a name and read entries
 * back through streams, while other tests pack real folders first. Mounts are global and found by
 * name, so a test that mounts something must unmount it, and mounting the same name again replaces
 * the old one. Damage to an archive is expected to surface as an IOException or a shortened entry
 * list. Disk mounts differ in that a missing file gives an empty stream carrying an error code.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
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
namespace fs = std::filesystem;

// Writes the lowest byte first whatever the host's byte order, so 0x0102 becomes 02 01 00 00.
std::string le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

// One index record in the archive's format.
std::string record(uint32_t offset, uint32_t size, uint32_t stored, const std::u16string& name) {
    // Four 32-bit fields come first: offset, size, stored size and the name length in UTF-16
    // units, not bytes. The name follows without a terminator.
    std::string r = le32(offset) + le32(size) + le32(stored) + le32(static_cast<uint32_t>(name.size()));
    for (char16_t u : name) r += std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    // An odd name length gets two zero bytes so that the next record starts on a multiple of four.
    // A one-letter name takes 16 + 2 + 2 = 20 bytes, a four-letter one 16 + 8 = 24.
    if (name.size() % 2) r += std::string(2, '\0');
    return r;
}

// Pseudo-random bytes: zlib can't make them smaller.
std::string noise(size_t length) {
    std::string bytes;
    uint32_t x = 12345;
    for (size_t i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition. The top byte is taken because the
        // low bits of such a generator repeat after short periods. The fixed start makes each call
        // give the same bytes, so expected sizes stay stable.
        x = x * 1103515245u + 12345u;
        bytes += static_cast<char>(x >> 24);
    }
    return bytes;
}

// The marker text lets a test tell a null stream from an entry that is merely empty. Exceptions
// from opening pass through to the caller.
std::string readEntry(const std::wstring& path) {
    VfsStreamPtr s(vfsOpen(path));
    if (!s) return "<null>";
    std::vector<unsigned char> bytes = vfsReadAll(s.get());
    return std::string(bytes.begin(), bytes.end());
}

// Mounts a hand-made pair as "archive", the default.
class HandMadeArchive : public ::testing::Test {
protected:
    // Can be called repeatedly within a test: the pair is overwritten and mounted again under the
    // same name, then made the default so that paths without a prefix find it.
    void mount(const std::string& index, const std::string& data) {
        writeFile(dir_.file("x.o"), index);
        writeFile(dir_.file("x.z"), data);
        vfsMountArchive(L"archive", platform::fromUtf8(dir_.file("x.z")), platform::fromUtf8(dir_.file("x.o")));
        vfsSetDefaultMount(L"archive");
    }
    // The body runs before dir_ is destroyed, so the archive is unmounted while its folder still
    // exists.
    ~HandMadeArchive() override { vfsUnmount(L"archive"); }
    TempDir dir_;
};

TEST_F(HandMadeArchive, RecordsOfOddAndEvenNameLengthsAreReadAndLookedUpLowerCased) {
    // The five-letter and one-letter names need padding and the six-letter one doesn't, so a
    // reader that skips padding wrongly loses the later records. The byte at offset 5 belongs to
    // no entry, which shows that offsets are taken from the record.
    mount(record(0, 3, 3, u"ABCDE") + record(3, 2, 2, u"abcdef") + record(6, 1, 1, u"x"), "onetwoZ");
    EXPECT_EQ(readEntry(L"abcde"), "one");
    EXPECT_EQ(readEntry(L"AbCdEf"), "tw");
    EXPECT_EQ(readEntry(L"archive:X"), "Z");
    EXPECT_EQ(vfsFindMount(L"archive")->entries.size(), 3u);
}

TEST_F(HandMadeArchive, DuplicateNamesKeepTheFirstRecord) {
    // Both names become same.txt once lower-cased. The second record points at "later", so the
    // content read tells which one won.
    mount(record(0, 5, 5, u"Same.txt") + record(5, 5, 5, u"same.TXT"), "firstlater");
    EXPECT_EQ(readEntry(L"same.txt"), "first");
}

TEST_F(HandMadeArchive, CorruptIndexKeepsTheWholeRecordsBeforeTheDamage) {
    std::string good = record(0, 2, 2, u"good");
    struct Case {
        const char* what;
        std::string tail;
    };
    // The first name would need 0xFFFFFFFE bytes. The second tail has 8 of the 16 header bytes.
    // The third record is 16 + 12 = 28 bytes long and is cut at 22, which leaves three of six name
    // units. In each case mounting still succeeds with the one whole record before it.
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
    // On input this is the buffer's capacity; compress replaces it with the bytes actually used.
    // The 17 below is the text's length without its terminator.
    uLongf packedSize = packed.size();
    compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>("hello hello hello"),
             17);
    packed.resize(packedSize);
    // The garbage has the length of the packed data, so the record's range fits the file and the
    // failure has to come from inflating.
    std::string garbage(packed.size(), 'x');
    mount(record(0, 100, 100, u"beyond") + record(0, 17, static_cast<uint32_t>(packed.size()), u"garbage") +
              record(0, 99, static_cast<uint32_t>(packed.size()), u"wrongsize"),
          garbage);
    for (const wchar_t* name : {L"beyond", L"garbage"}) {
        SCOPED_TRACE(platform::toUtf8(name));
        EXPECT_THROW(vfsOpen(name), IOException);
    }
    // Here the packed data is valid but inflates to 17 bytes where the record says 99, so a
    // successful inflate alone isn't enough.
    mount(record(0, 99, static_cast<uint32_t>(packed.size()), u"wrongsize"), packed);
    EXPECT_THROW(vfsOpen(L"wrongsize"), IOException);
}

TEST_F(HandMadeArchive, MissingEntriesThrowIOExceptionNamingTheEntry) {
    mount(record(0, 1, 1, u"a"), "a");
    try {
        // The name is lower-cased before the lookup, and the message carries that form rather than
        // the caller's spelling.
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
    // Origins are 0 for the start, 1 for the current position and 2 for the end. Targets outside
    // the entry are pulled to its nearest end and still count as success; an unknown origin
    // returns 1.
    EXPECT_EQ(vfsSeek(s.get(), -5, 0), 0);
    EXPECT_EQ(s->position, 0);
    EXPECT_EQ(vfsSeek(s.get(), 10, 2), 0);
    EXPECT_EQ(s->position, 10);
    EXPECT_EQ(vfsSeek(s.get(), 0, 7), 1);
    EXPECT_EQ(vfsSeek(s.get(), 3, 0), 0);
    char buffer[16] = {};
    // Reads count whole elements, as fread does: the position moves from 3 to 9 and one byte
    // remains.
    EXPECT_EQ(vfsRead(s.get(), buffer, 3, 5), 2u);  // 7 bytes left: two 3-byte elements
    EXPECT_EQ(std::string(buffer, 6), "345678");
    EXPECT_EQ(s->position, 9);
    // A single byte can't fill a three-byte element, so nothing is read and the position stays at
    // 9. Going back two then leaves bytes 7, 8 and 9 for the last read.
    EXPECT_EQ(vfsRead(s.get(), buffer, 3, 1), 0u);
    EXPECT_EQ(vfsSeek(s.get(), -2, 1), 0);
    EXPECT_EQ(vfsRead(s.get(), buffer, 1, 100), 3u);
}

TEST_F(HandMadeArchive, LinesSplitAt255AndKeepTheLastLine) {
    // The 300 letters come back as 255 and 45. A carriage return and a line feed each end a line
    // by themselves, so "\r\n" yields an extra empty line, and the final line needs no ending.
    std::string text = std::string(300, 'a') + "\nsecond\r\nthird\rlast";
    mount(record(0, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(text.size()), u"config.txt"), text);
    VfsStreamPtr s(vfsOpen(L"config.txt"));
    wchar_t buffer[kVfsLineCapacity];
    std::vector<std::wstring> lines;
    while (vfsReadLine(s.get(), buffer)) lines.push_back(buffer);
    const std::vector<std::wstring> expected = {
        std::wstring(255, L'a'), std::wstring(45, L'a'), L"second", L"", L"third", L"last"};
    EXPECT_EQ(lines, expected);
}

TEST_F(HandMadeArchive, UnknownMountFallsBackToTheDefaultAndNoMountGivesNull) {
    mount(record(0, 1, 1, u"a.txt"), "A");
    // A prefix that names no mount is dropped and the rest is looked up in the default mount.
    EXPECT_EQ(readEntry(L"nosuchmount:a.txt"), "A");
    // A prefix with no name after it gives null rather than the exception a missing entry causes.
    EXPECT_EQ(vfsOpen(L"archive:"), nullptr);
    // Unmounting the default leaves no default behind, so a path without a prefix has nowhere to
    // go and gives null.
    vfsUnmount(L"archive");
    EXPECT_EQ(vfsOpen(L"a.txt"), nullptr);
}

TEST_F(HandMadeArchive, ReplacingTheDefaultMountLeavesNoDanglingDefault) {
    mount(record(0, 1, 1, u"a.txt"), "1");
    // The first mount is the default at the moment it is replaced, so the default must end up at
    // the new one rather than at the one just removed.
    mount(record(0, 1, 1, u"a.txt"), "2");  // same name, mounted again
    EXPECT_EQ(readEntry(L"a.txt"), "2");
}

TEST_F(HandMadeArchive, TruncatedDataFileThrowsForEntriesPastItsEnd) {
    // The second entry would span bytes 4 to 12 of a 7-byte file. The mount is still accepted, and
    // entries that fit remain readable.
    mount(record(0, 4, 4, u"whole") + record(4, 8, 8, u"cut"), "abcdefg");
    EXPECT_EQ(readEntry(L"whole"), "abcd");
    EXPECT_THROW(vfsOpen(L"cut"), IOException);
}

TEST_F(HandMadeArchive, SdlReadStreamReadsAndSeeksTheEntry) {
    mount(record(0, 6, 6, u"six"), "abcdef");
    // The stream is handed over as a raw pointer, and the test closes only the SDL wrapper around
    // it.
    SDL_RWops* rw = vfsRwFromStream(vfsOpen(L"six"));
    char buffer[4] = {};
    EXPECT_EQ(SDL_RWseek(rw, 2, RW_SEEK_SET), 2);
    EXPECT_EQ(SDL_RWread(rw, buffer, 1, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "cde");
    EXPECT_EQ(SDL_RWtell(rw), 5);
    // The wrapper is read-only, so a write reports zero objects written.
    EXPECT_EQ(SDL_RWwrite(rw, "x", 1, 1), 0);
    EXPECT_EQ(SDL_RWclose(rw), 0);
    // A null wrapper is refused with -1, and the reason is left in SDL's error text.
    EXPECT_EQ(vfsRwSeek(nullptr, 0, 0), -1);
    EXPECT_STREQ(SDL_GetError(), "Error seeking in datastream");
}

TEST(ArchiveMount, AMissingOrUnreadablePairThrowsNamingTheFileAndTheReasonAndKeepsTheOldMount) {
    TempDir dir;
    writeFile(dir.file("good.o"), record(0, 2, 2, u"ok"));
    writeFile(dir.file("good.z"), "ok");
    fs::create_directory(dir.file("folder"));
    struct Case {
        const char* what;
        const char* index;
        const char* data;
        std::string message;
    };
    const std::string absent = ": No such file or directory", folder = ": Is a directory";
    // Each row breaks one half of the pair. On Linux a folder can be opened for reading and fails
    // only when read, so it needs its own reason in the message.
    const Case cases[] = {
        {"no index", "absent.o", "good.z", "archive index " + dir.file("absent.o") + absent},
        {"no data file", "good.o", "absent.z", "archive data file " + dir.file("absent.z") + absent},
        {"index is a folder", "folder", "good.z", "archive index " + dir.file("folder") + folder},
        {"data file is a folder", "good.o", "folder", "archive data file " + dir.file("folder") + folder},
    };
    // A working mount comes first, so that each failed attempt below can be shown to leave it in
    // place.
    vfsMountArchive(L"archive", platform::fromUtf8(dir.file("good.z")), platform::fromUtf8(dir.file("good.o")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            vfsMountArchive(L"archive", platform::fromUtf8(dir.file(c.data)), platform::fromUtf8(dir.file(c.index)));
            // FAIL would return from the test and skip the unmount at its end; this records the
            // failure and carries on.
            ADD_FAILURE() << "no exception";
        } catch (const IOException& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_STREQ(e.file(), "tzvfs");
        }
        EXPECT_EQ(readEntry(L"archive:ok"), "ok");
    }
    vfsUnmount(L"archive");
}

// A pair packed from a real folder, copied with one record or the data file
// changed. Opening the damaged entry must throw IOException naming the fault,
// before it allocates anything the record claims.
class TamperedArchive : public ::testing::Test {
protected:
    static constexpr const wchar_t* kScene = L"scenes/harbour.xui";  // packed
    static constexpr const wchar_t* kSong = L"music/theme.ogg";      // raw
    struct Case {
        const char* what;
        const wchar_t* entry;
        // A plain function pointer is enough because the lambdas capture nothing. It edits the
        // record in place.
        void (*change)(VfsArchiveEntry&);
        const char* fault;       // in the exception's message
        int64_t dataGrowth = 0;  // bytes added to the data file's end (negative: cut off)
    };
    static std::vector<Case> cases() {
        // The order of the checks decides which fault a case shows. For the wrapping case,
        // 0x80000000 + 0x80000000 is 0 in 32 bits, so the end of the entry has to be computed in a
        // wider type to be seen as past the file.
        return {
            {"stored size past the data file", kScene, [](VfsArchiveEntry& e) { e.storedSize = 0xFFFFFFF0; },
             "lies beyond the data file"},
            {"offset past the data file", kSong, [](VfsArchiveEntry& e) { e.offset = 0xFFFFFF00; },
             "lies beyond the data file"},
            {"offset and size that wrap 32 bits", kSong,
             [](VfsArchiveEntry& e) { e.offset = e.size = e.storedSize = 0x80000000; }, "lies beyond the data file"},
            {"data file cut inside the last entry", kSong, [](VfsArchiveEntry&) {}, "lies beyond the data file", -1},
            {"raw entry of 2 GiB", kSong,
             [](VfsArchiveEntry& e) {
                 // Offset 0 together with 2 GiB of growth puts the claimed range inside the data
                 // file, so the size limit is what rejects it. For packed entries, 0x7FFFFFFF
                 // passes that limit but exceeds zlib's ratio of roughly 1032 to 1, while a
                 // thousandfold claim stays under the ratio and fails only on inflating.
                 e.offset = 0;
                 e.size = e.storedSize = 0x80000000;
             },
             "is too large", int64_t(1) << 31},
            {"packed entry claiming 4 GiB", kScene, [](VfsArchiveEntry& e) { e.size = 0xFFFFFFFF; }, "is too large"},
            {"packed entry claiming more than zlib can make", kScene, [](VfsArchiveEntry& e) { e.size = 0x7FFFFFFF; },
             "claims more bytes than its packed data can hold"},
            {"packed entry claiming a thousand times its bytes", kScene,
             [](VfsArchiveEntry& e) { e.size = e.storedSize * 1000; }, "is damaged"},
            {"packed entry claiming a byte less", kScene, [](VfsArchiveEntry& e) { e.size -= 1; }, "is damaged"},
            {"packed bytes cut short", kScene, [](VfsArchiveEntry& e) { e.storedSize -= 16; }, "is damaged"},
        };
    }

    TamperedArchive() {
        std::string scene;  // 16 letters at random: zlib halves it
        // Masking with 15 gives 0 to 15 even where char is signed, hence letters a to p. Each
        // carries 4 bits of information in 8.
        for (char c : noise(256 * 1024)) scene += static_cast<char>('a' + (c & 15));
        writeFile(source_.file("Scenes/Harbour.xui"), scene);
        writeFile(source_.file("music/theme.ogg"), noise(4096));
        testing_support::packArchive(source_.path(), real_.path());
        vfsMountArchive(L"archive", platform::fromUtf8(realData()), platform::fromUtf8(real_.file("Brindlemoor.o")));
        // This is a copy, because openTampered replaces the mount whose entries it came from.
        entries_ = vfsFindMount(L"archive")->entries;
    }
    std::string realData() const { return real_.file("Brindlemoor.z"); }
    ~TamperedArchive() override { vfsUnmount(L"archive"); }

    // Mounts the tampered copy as "archive" and opens the case's entry: the
    // IOException's message, or "" when there was none.
    std::string openTampered(const Case& c) {
        // Each case starts again from the untouched records, so changes don't add up from one case
        // to the next.
        std::map<std::wstring, VfsArchiveEntry> entries = entries_;
        c.change(entries.at(c.entry));
        std::string index;
        // Records are written in map order. Each keeps its own offset, so their order in the index
        // needn't match the order of the data.
        for (const auto& [name, e] : entries) index += record(e.offset, e.size, e.storedSize, platform::toUtf16(name));
        TempDir copy;
        writeFile(copy.file("x.o"), index);
        fs::copy_file(realData(), copy.file("x.z"));
        // The sum is done in signed 64 bits because growth can be negative: -1 drops the last
        // byte, while 2^31 extends the file with zeros.
        fs::resize_file(copy.file("x.z"), static_cast<uintmax_t>(int64_t(fs::file_size(realData())) + c.dataGrowth));
        // The tampered mount stays registered after the return, which lets a caller inspect its
        // entries afterwards.
        vfsMountArchive(L"archive", platform::fromUtf8(copy.file("x.z")), platform::fromUtf8(copy.file("x.o")));
        try {
            VfsStreamPtr stream(vfsOpen(std::wstring(L"archive:") + c.entry));
        } catch (const IOException& e) {
            return e.message();
        }
        return "";
    }

    TempDir source_, real_;
    std::map<std::wstring, VfsArchiveEntry> entries_;
};

TEST_F(TamperedArchive, TheRealPairReadsBack) {
    // Half of 256 KiB is 128 KiB; the limit leaves room for zlib's overhead while proving that the
    // scene was packed.
    EXPECT_LT(entries_.at(kScene).storedSize, 160u * 1024);
    EXPECT_EQ(readEntry(std::wstring(L"archive:") + kSong), testing_support::readFile(source_.file("music/theme.ogg")));
}

TEST_F(TamperedArchive, DamagedEntriesThrowNamingTheEntryAndTheFault) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        std::string message = openTampered(c);
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        EXPECT_NE(message.find(platform::toUtf8(c.entry)), std::string::npos) << message;
        // Faults of the record show at mount; the others only when inflating.
        const char* fault = vfsEntryFault(*vfsFindMount(L"archive"), vfsFindMount(L"archive")->entries.at(c.entry));
        // A fault found from the record and the data file's size has a description without opening
        // the entry. Damage inside the packed bytes gives null here.
        EXPECT_EQ(fault != nullptr, std::string(c.fault) != "is damaged");
    }
}

// Lets the address space grow by at most headroom bytes from now on.
void limitAddressSpace(rlim_t headroom) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    while (std::getline(status, line) && line.rfind("VmSize:", 0) != 0) {
    }
    // Skips the seven characters of "VmSize:"; stoull passes over the blanks and stops at the
    // unit. The value is in kilobytes, hence the 1024.
    rlim_t size = std::stoull(line.substr(7)) * 1024 + headroom;
    // Lowering the hard limit too means an ordinary process can't raise it again, so this belongs
    // in a process that is about to end.
    rlimit limit{size, size};
    setrlimit(RLIMIT_AS, &limit);
}

TEST_F(TamperedArchive, OpeningNeverAllocatesWhatARecordClaims) {
    // This style runs the test again from the start in a new process, so the fixture is built
    // there and the memory limit never reaches the main test process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            limitAddressSpace(64 << 20);
            for (const Case& c : cases()) {
                // With 64 MiB of headroom, an attempt to allocate a claim such as 2 GiB would fail
                // with something other than IOException. That escapes openTampered, and the child
                // doesn't exit with 0.
                if (openTampered(c).find(c.fault) == std::string::npos) {
                    fprintf(stderr, "%s\n", c.what);
                    _exit(1);
                }
            }
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// Loose files in the current folder through "std:".
TEST(DiskMount, OpensLooseFilesAndGivesEmptyStreamsForMissingOnes) {
    TempDir dir;
    writeFile(dir.file("Config.txt"), "loose");
    writeFile(dir.file("sub/deep.txt"), "deep");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // The disk mount resolves names against the current folder, so the test has to move there and
    // back.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    vfsAddMount(vfsCreateDiskMount(L"std"));
    EXPECT_EQ(readEntry(L"std:Config.txt"), "loose");
    // Backslashes in a path work as folder separators on this mount.
    EXPECT_EQ(readEntry(L"std:sub\\deep.txt"), "deep");
    // Unlike an archive, a disk mount gives a stream for a missing file. Reads return nothing and
    // seeks fail with 1, so a null check alone doesn't detect the absence.
    VfsStreamPtr missing(vfsOpen(L"std:absent.txt"));
    ASSERT_NE(missing, nullptr);
    char byte;
    EXPECT_EQ(vfsRead(missing.get(), &byte, 1, 1), 0u);
    EXPECT_EQ(vfsSeek(missing.get(), 0, 0), 1);
    vfsUnmount(L"std");
    ASSERT_EQ(chdir(previous), 0);
}

// A folder opens on disk, but a disk mount hands it out as nothing, like a
// missing file, and says why.
TEST(DiskMount, GivesFoldersAsEmptyStreamsThatSayTheyAreFolders) {
    TempDir dir;
    writeFile(dir.file("Scenes/Harbour.xui"), "<xui/>");
    // Declared after dir and so destroyed before it.
    testing_support::InFolder inside(dir.path());
    vfsAddMount(vfsCreateDiskMount(L"std"));
    // Makes the path without a prefix go through the same mount as the prefixed ones.
    vfsSetDefaultMount(L"std");
    const struct {
        const wchar_t* path;
        int error;
    } cases[] = {{L"std:Scenes", EISDIR},
                 {L"Scenes", EISDIR},
                 {L"std:Scenes\\", EISDIR},
                 {L"std:absent", ENOENT},
                 {L"std:Scenes\\Harbour.xui", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.path));
        VfsStreamPtr stream(vfsOpen(c.path));
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->error, c.error);
        // The last row is a real file with content, so the checks for an empty stream don't apply
        // to it.
        if (c.error == 0) continue;
        EXPECT_TRUE(vfsReadAll(stream.get()).empty());
        EXPECT_EQ(vfsSeek(stream.get(), 0, 2), 1);
    }
    vfsUnmount(L"std");
}

// The packer and the reader agree on the format.
TEST(Packer, RoundTripsAFolder) {
    TempDir source;
    // The set covers text that packs well, an empty file, noise that doesn't shrink, and names
    // outside ASCII, one of which needs a surrogate pair in the index.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Scenes/Harbour/HARBOUR.xui", std::string(2000, 'h')},       {"empty.txt", ""}, {"noise.bin", noise(4096)},
        {"song.ogg", noise(4096) + std::string(300, '\0')},  // zlib saves under a tenth
        {"caf\xc3\xa9/\xf0\x9f\x8e\xa8.txt", "accented and non-BMP"}, {"odd", "5"},
    };
    for (const auto& [name, bytes] : files) writeFile(source.file(name), bytes);
    testing_support::MountedArchive archive(source.path());
    const VfsMount* mount = vfsFindMount(L"archive");
    ASSERT_NE(mount, nullptr);
    // Equal counts also show that folders get no entries of their own.
    ASSERT_EQ(mount->entries.size(), files.size());
    EXPECT_LT(mount->entries.at(L"scenes/harbour/harbour.xui").storedSize, 2000u);
    EXPECT_EQ(mount->entries.at(L"noise.bin").storedSize, 4096u);
    // That is 4096 + 300, the raw size: a small saving isn't taken, and the file is stored
    // unpacked.
    EXPECT_EQ(mount->entries.at(L"song.ogg").storedSize, 4396u);
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        // Looks up the original spelling although entries are keyed in lower case.
        EXPECT_EQ(readEntry(platform::fromUtf8(name)), bytes);
    }
}

// Both files of the pair are written even with nothing to hold.
TEST(Packer, AnEmptyFolderGivesAnEmptyArchive) {
    TempDir source;
    testing_support::MountedArchive archive(source.path());
    const VfsMount* mount = vfsFindMount(L"archive");
    ASSERT_NE(mount, nullptr);
    EXPECT_TRUE(mount->entries.empty());
}

TEST(ArchiveTool, ListsAndCatsEntriesAndFailsClearlyOnMissingOnes) {
    TempDir source, out;
    writeFile(source.file("Docs/A.txt"), "alpha");
    testing_support::packArchive(source.path(), out.path());
    auto listed = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "list", out.path()});
    EXPECT_EQ(listed.status, 0);
    // The name comes out lower-cased, followed by two tab-separated sizes. They are equal here
    // because the five bytes are stored as they are.
    EXPECT_EQ(listed.out, "docs/a.txt\t5\t5\n");
    auto found = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "cat", out.path(), "DOCS/a.TXT"});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, "alpha");
    auto missing = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "cat", out.path(), "nope.txt"});
    EXPECT_NE(missing.status, 0);
    // The tool prints the library's exception on standard error, so this text changes with the
    // exception's wording, source name or line.
    EXPECT_EQ(missing.err, "Exception: IOException : 'No such file or directory: nope.txt' in tzvfs line 222\n");
    // The source folder holds no archive pair, so listing it has to fail.
    auto noPair = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "list", source.path()});
    EXPECT_NE(noPair.status, 0);
}

// Each case would lose entries or pack the archive into itself.
TEST(ArchiveTool, PackRefusesNamesThatCollideOnceLowerCasedAndAnOutputInsideItsSource) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string out;  // under the source folder; empty: a folder of its own
        std::string error;
    };
    const Case cases[] = {
        {"names equal once lower-cased", {"Map.xui", "map.XUI", "other.txt"}, "", "Map.xui and map.XUI"},
        {"into the source folder", {"a.txt"}, ".", "inside the source"},
        {"into a folder inside the source", {"a.txt"}, "packed", "inside the source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir source, elsewhere;
        // The two spellings of the map file can exist side by side only on a case-sensitive file
        // system.
        for (const std::string& name : c.files) writeFile(source.file(name), name);
        std::string out = c.out.empty() ? elsewhere.path() : source.file(c.out);
        auto packed = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "pack", source.path(), out});
        EXPECT_EQ(packed.status, 1);
        EXPECT_NE(packed.err.find(c.error), std::string::npos) << packed.err;
        // The refusal must come before the index is written, so that no partial archive is left
        // behind.
        EXPECT_FALSE(fs::exists(out + "/Brindlemoor.o"));
    }
}

TEST(ArchiveTool, PackRefusesAFileTooLargeForTheArchive) {
    TempDir source, out;
    writeFile(source.file("huge.bin"), "");
    // This is 2147483648 bytes, one more than a signed 32-bit number can hold, and the same size
    // that the reader rejects as too large.
    fs::resize_file(source.file("huge.bin"), uintmax_t(1) << 31);  // sparse: costs no disk
    auto packed = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "pack", source.path(), out.path()});
    EXPECT_EQ(packed.status, 1);
    EXPECT_EQ(packed.err, "brindlemoor-archive: " + source.file("huge.bin") + ": File too large\n");
}

TEST(ArchiveTool, ListShowsTheWholeRecordsThenFailsOnADamagedPair) {
    TempDir source, real;
    writeFile(source.file("a.txt"), "alpha");
    writeFile(source.file("b.txt"), "bravo");
    testing_support::packArchive(source.path(), real.path());
    struct Case {
        const char* what;
        const char* file;
        int cut;  // bytes cut off the file's end
        std::string listed, error;
    };
    // The second index record takes 16 + 10 + 2 = 28 bytes. Cutting 3 removes its padding and half
    // of the last letter, so only the first name is listed. Cutting the data file leaves both
    // records whole, so both are listed before the fault is reported.
    const Case cases[] = {
        {"index cut inside a record", "Brindlemoor.o", 3, "a.txt\t5\t5\n", "the index is damaged"},
        {"data file cut short", "Brindlemoor.z", 3, "a.txt\t5\t5\nb.txt\t5\t5\n",
         "b.txt: archive entry lies beyond the data file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir copy;
        for (const char* name : {"Brindlemoor.o", "Brindlemoor.z"}) fs::copy_file(real.file(name), copy.file(name));
        fs::resize_file(copy.file(c.file), fs::file_size(copy.file(c.file)) - c.cut);
        auto listed = testing_support::runCommand({BRINDLEMOOR_ARCHIVE_TOOL, "list", copy.path()});
        // A damaged pair gives status 1 even though part of the listing was printed, so a script
        // has to check the status and not just the output.
        EXPECT_EQ(listed.status, 1);
        EXPECT_EQ(listed.out, c.listed);
        EXPECT_NE(listed.err.find(c.error), std::string::npos) << listed.err;
    }
}

}  // namespace
