// The options: their defaults, the data folder they build, and options.mso
// written (byte for byte as the golden example) and read back.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "Text.h"
#include "application/kaOptions.h"
#include "base/Exception.h"
#include "file_size_limit.h"
#include "test_support.h"

namespace lum {
namespace {

using testing_support::MountedArchive;
using testing_support::readFile;
using testing_support::ScopedEnvironment;
using testing_support::TempDir;
using testing_support::writeFile;

// The build has to define BRINDLEMOOR_SOURCE_DIR for the golden file to be found.
const std::string kGoldenOptions = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/saves/options.mso";

std::string optionsFile(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xui>\n" + body + "</xui>\n";
}

// The text goes in unescaped, so callers may pass no quotes, ampersands or angle brackets.
std::string label(const std::string& id, const std::string& caption) {
    return "<label id=\"" + id + "\" caption=\"" + caption + "\"/>\n";
}

// Each test gets its own data folder.
class OptionsFile : public ::testing::Test {
protected:
    std::wstring path(const std::string& name) const { return platform::fromUtf8(data_.file(name)); }

    // Must stay before environment_, whose initializer asks it for its path. Members are destroyed
    // in reverse order, so the folder also outlives the environment setting that points to it.
    TempDir data_;
    ScopedEnvironment environment_{{{"XDG_DATA_HOME", data_.path()}}};
};

// Later tests lean on these values: a music volume of 95 is their sign that nothing was read from
// a file.
TEST_F(OptionsFile, DefaultsBeforeAnythingIsRead) {
    const kaOptions options;
    EXPECT_TRUE(options.getOptionsPath().empty());
    EXPECT_EQ(options.getCompanyName(), L"Velmora Games");
    EXPECT_TRUE(options.getVersionText().empty());
    EXPECT_EQ(options.getMusicVolume(), 95);
    EXPECT_EQ(options.getSoundVolume(), 75);
    EXPECT_FALSE(options.isFullScreen());
    EXPECT_FALSE(options.isRelaxedMode());
    EXPECT_FALSE(options.hasUnlimitedHints());
    EXPECT_TRUE(options.isHardwareAcceleration());
}

// The first call to userFolder fixes the path, and a later company name no longer changes it. The
// accented letter checks that the name survives the conversion between wide text and UTF-8.
TEST_F(OptionsFile, TheDataFolderIsBuiltOnceUnderTheCompanyName) {
    kaOptions options;
    options.setCompanyName(L"Nova \u00C9ditions");
    const std::wstring folder = options.userFolder();
    // The path ends with a slash, so callers append a file name directly.
    EXPECT_EQ(folder, platform::fromUtf8(data_.path()) + L"/Nova \u00C9ditions/Brindlemoor/");
    options.setCompanyName(L"Someone Else");
    EXPECT_EQ(options.userFolder(), folder) << "kept for the whole run";
    writeFile(platform::toUtf8(folder) + "probe", "the folder exists");
}

TEST_F(OptionsFile, NoDataFolderEndsStartUpWithItsMessage) {
    writeFile(data_.file("file"), "not a folder");
    // Points the data folder at a plain file for this test only; no folder can be created below a
    // file, so userFolder has to throw.
    ScopedEnvironment notAFolder({{"XDG_DATA_HOME", data_.file("file")}});
    kaOptions options;
    try {
        options.userFolder();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "unable to create default folder");
    }
}

TEST_F(OptionsFile, WritesTheGoldenExampleExactly) {
    kaOptions options;
    // save takes no path and writes to the one load was given, so load has to come first even when
    // there is nothing to read.
    options.load(path("options.mso"));  // none there yet: only the path is kept
    options.setVersionText(L"V1.0.0.0");
    options.setMusicVolume(80);
    options.setSoundVolume(70);
    const FileWriteResult result = options.save();
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(readFile(data_.file("options.mso")), readFile(kGoldenOptions));
}

// Every value set here differs from its default, so a field lost in writing or reading would show.
// The volumes 0 and 100 are also the two ends of the range.
TEST_F(OptionsFile, ReadsBackEveryFieldItWrote) {
    kaOptions written;
    written.load(path("options.mso"));
    written.setVersionText(L"V9.8.7.6");
    written.setMusicVolume(0);
    written.setSoundVolume(100);
    written.setFullScreen(true);
    written.setRelaxedMode(true);
    written.setUnlimitedHints(true);
    written.setHardwareAcceleration(false);
    ASSERT_TRUE(written.save().ok());
    // The version text is stored as an XML comment, not as a label.
    EXPECT_NE(readFile(data_.file("options.mso")).find("<!-- V9.8.7.6 -->\n"), std::string::npos);

    kaOptions read;
    EXPECT_TRUE(read.load(path("options.mso")));
    EXPECT_EQ(read.getOptionsPath(), path("options.mso"));
    EXPECT_EQ(read.getMusicVolume(), 0);
    EXPECT_EQ(read.getSoundVolume(), 100);
    EXPECT_TRUE(read.isFullScreen());
    EXPECT_TRUE(read.isRelaxedMode());
    EXPECT_TRUE(read.hasUnlimitedHints());
    EXPECT_FALSE(read.isHardwareAcceleration());
}

// Volumes outside 0 to 100 are pulled to the nearer end: 250 becomes 100 and -4 becomes 0. The
// switches are true for the exact text "true" alone, so "TRUE" and "yes" both give false.
TEST_F(OptionsFile, ReadingTakesOnlyTheLabelsThereAndClampsTheVolumes) {
    writeFile(data_.file("options.mso"),
              optionsFile(label("soundmusic", "250") + label("soundvolume", "-4") + label("relaxedmode", "TRUE") +
                          "<container><label id=\"unlimitedhints\" caption=\"true\"/></container>\n" +
                          "<image id=\"fullscreen\"/>\n" + label("hardwareacceleration", "yes")));
    kaOptions options;
    // The file has an image with the id "fullscreen" but no such label. Setting the option first
    // shows that the image is passed over. Relaxed mode is set for the opposite reason, to show
    // that its label turns it off.
    options.setFullScreen(true);  // as config.txt may have said
    options.setRelaxedMode(true);
    EXPECT_TRUE(options.load(path("options.mso")));
    EXPECT_EQ(options.getMusicVolume(), 100);
    EXPECT_EQ(options.getSoundVolume(), 0);
    EXPECT_FALSE(options.isRelaxedMode()) << "only \"true\" is true";
    EXPECT_TRUE(options.hasUnlimitedHints()) << "a label anywhere in the document";
    EXPECT_TRUE(options.isFullScreen()) << "no full-screen label: the earlier value stays";
    EXPECT_FALSE(options.isHardwareAcceleration());
}

TEST_F(OptionsFile, AMissingOrBrokenFileChangesNothing) {
    // Three of these carry a volume of 5, so a reader that took what it could from a bad file
    // would show 5 and not 95.
    const std::pair<const char*, std::string> files[] = {
        {"malformed", "<xui><label id=\"soundmusic\" caption=\"5\"/>"},
        {"not XML", "soundmusic=5\n"},
        {"empty", ""},
        {"root not a document", "<label id=\"soundmusic\" caption=\"5\"/>\n"},
    };
    for (const auto& [what, bytes] : files) {
        writeFile(data_.file("options.mso"), bytes);
        kaOptions options;
        // load returns true even for an unusable file and keeps the path, so a later save can
        // replace the file.
        EXPECT_TRUE(options.load(path("options.mso"))) << what;
        EXPECT_EQ(options.getMusicVolume(), 95) << what;
        EXPECT_EQ(options.getOptionsPath(), path("options.mso")) << what;
    }
    kaOptions options;
    EXPECT_TRUE(options.load(path("none.mso")));
    EXPECT_EQ(options.getOptionsPath(), path("none.mso"));
    EXPECT_EQ(options.getMusicVolume(), 95);
}

// An archive is mounted, so the texture's missing entry would throw: a save
// file is never an error, whatever it names.
TEST_F(OptionsFile, AFileNamingWhatTheArchiveLacksChangesNothing) {
    TempDir source;
    writeFile(source.file("other.txt"), "an entry, not the one named");
    MountedArchive archive(source.path());
    // The volume label comes before the texture that can't be found, so 95 proves that the whole
    // document is dropped and not just the rest after the failure.
    writeFile(data_.file("options.mso"),
              optionsFile(label("soundmusic", "5") + "<texture id=\"t\" uri=\"nosuch.png\"/>\n"));
    kaOptions options;
    EXPECT_TRUE(options.load(path("options.mso")));
    EXPECT_EQ(options.getMusicVolume(), 95);
}

// The error code and message come back in the result, and the previous file has to survive byte
// for byte.
TEST_F(OptionsFile, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    kaOptions options;
    options.load(path("options.mso"));
    ASSERT_TRUE(options.save().ok());
    const std::string old = readFile(data_.file("options.mso"));
    options.setMusicVolume(3);
    FileWriteResult result;
    {
        // Sixteen bytes are far too few for the file, so the write fails with EFBIG. The block
        // ends the limit before the file is read back.
        FileSizeLimit limit(16);
        result = options.save();
    }
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(readFile(data_.file("options.mso")), old);

    kaOptions homeless;
    // The folder "gone" doesn't exist and save doesn't create it, so the error is ENOENT.
    homeless.load(path("gone/options.mso"));
    EXPECT_EQ(homeless.save().error, ENOENT);
}

}  // namespace
}  // namespace lum
