// The application's options: read from config.txt beside the executable and
// options.mso in the data folder, handed to the run routine, and saved at
// every start through the display mode.
#include <gtest/gtest.h>

#include <string>

#include "Text.h"
#include "application/kaApplication.h"
#include "base/Numbers.h"
#include "file_size_limit.h"
#include "game_harness.h"
#include "test_support.h"

namespace lum {
namespace {

using testing_support::GameHarness;
using testing_support::readFile;
using testing_support::ScopedEnvironment;
using testing_support::TempDir;
using testing_support::writeFile;

const std::string kGoldenOptions = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/saves/options.mso";

// The company name is one level of the path, so a different name means a different options file.
std::string optionsPathIn(const TempDir& data, const std::string& company = "Velmora Games") {
    return data.file(company + "/Brindlemoor/options.mso");
}

class ApplicationOptions : public ::testing::Test {
protected:
    // Has to run before loadConfig or loadMusicTable, which look for their files in this folder.
    void SetUp() override { app_.executableFolder = platform::fromUtf8(executable_.path()); }
    // The number separator is global and config.txt may change it, as the first test does with a
    // point; without this reset it would leak into the tests that follow.
    void TearDown() override { setNumberSeparator(L","); }

    TempDir executable_;
    TempDir data_;
    // Declared after data_, which it reads, and before app_, so the application never exists
    // without the redirected data folder.
    ScopedEnvironment environment_{{{"XDG_DATA_HOME", data_.path()}}};
    kaApplication app_;
};

// Follows the settings through both files in order. config.txt must come first, since its
// distributor name decides which folder options.mso is looked for in.
TEST_F(ApplicationOptions, ConfigThenOptionsFileReachTheRunRoutine) {
    writeFile(executable_.file("config.txt"),
              "distributorlink=https://example.org/nova\r\n"
              "distributorname=Nova Games\r\n"
              "fullscreen=1\r\n"
              "numberseparator=.\r\n"
              "musicvol=250\r\n"
              "sfxvol=60");
    // An earlier run's options, without the full-screen label.
    writeFile(optionsPathIn(data_, "Nova Games"),
              "<xui><label id=\"soundmusic\" caption=\"40\"/><label id=\"relaxedmode\" caption=\"true\"/></xui>\n");
    app_.loadConfig();
    EXPECT_EQ(app_.getDistributorLink(), L"https://example.org/nova");
    EXPECT_EQ(app_.getCompanyName(), L"Nova Games");
    EXPECT_EQ(numberSeparator(), L".");
    // The 250 in config.txt is cut to 100, just as in options.mso.
    EXPECT_EQ(app_.musicVolume, 100);
    EXPECT_EQ(app_.soundVolume, 60);
    EXPECT_TRUE(app_.fullScreen);

    app_.loadOptions();
    EXPECT_EQ(app_.userFolder(), platform::fromUtf8(data_.file("Nova Games/Brindlemoor/")));
    EXPECT_EQ(app_.getOptions().getOptionsPath(), platform::fromUtf8(optionsPathIn(data_, "Nova Games")));
    // The file's 40 replaces the 100 from config.txt, while the sound volume has no label and
    // keeps its 60.
    EXPECT_EQ(app_.musicVolume, 40);
    EXPECT_EQ(app_.soundVolume, 60);
    EXPECT_TRUE(app_.fullScreen) << "config.txt's value stays without a label";
    EXPECT_TRUE(app_.getOptions().isRelaxedMode());
}

TEST_F(ApplicationOptions, SavingStoresTheDisplayModeAndTheVersionComment) {
    app_.loadConfig();  // no config.txt: the defaults
    app_.loadOptions();
    app_.optionsVersionComment = L"V1.2.3.4";
    // The flag is set on the application, not on its options, so saveOptions has to copy it across
    // before writing; the label in the file shows that it did.
    app_.fullScreen = true;  // as setDisplayMode(true, true) leaves it
    ASSERT_TRUE(app_.saveOptions());
    const std::string text = readFile(optionsPathIn(data_));
    EXPECT_NE(text.find("<!-- V1.2.3.4 -->\n"), std::string::npos) << text;
    EXPECT_NE(text.find("<label id=\"fullscreen\" caption=\"true\"/>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("<label id=\"soundmusic\" caption=\"95\"/>\n"), std::string::npos) << text;
}

TEST_F(ApplicationOptions, TheMusicTableComesFromMusicTxt) {
    // The last line has no line end and must still give an entry.
    writeFile(executable_.file("music.txt"), "harbour=eyespy1\r\nattic=eyespy2");
    app_.loadMusicTable();
    const std::map<std::wstring, std::wstring> expected{{L"harbour", L"eyespy1"}, {L"attic", L"eyespy2"}};
    EXPECT_EQ(app_.getMusicTable(), expected);
}

// The volumes 80 and 70 differ from the built-in 95 and 75, so finding them both in the file and
// in the application shows that the configured values got through start-up.
TEST(OptionsInTheGame, TheFirstStartWritesConfigTxtsValues) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    EXPECT_EQ(readFile(optionsPathIn(game.dataFolder())), readFile(kGoldenOptions));
    EXPECT_EQ(game.app().musicVolume, 80);
    EXPECT_EQ(game.app().soundVolume, 70);
    EXPECT_FALSE(game.app().fullScreen);
}

// Both ways of saving are tried under the limit: saveOptions reports the failure, and
// setDisplayMode has to carry on, as do the frames stepped after it.
TEST(OptionsInTheGame, AFailedSaveKeepsTheOldFileAndTheGameGoesOn) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    const std::string path = optionsPathIn(game.dataFolder());
    const std::string old = readFile(path);
    // Changed only in memory, so the file on disk still differs from the options when the failing
    // saves run.
    game.app().getOptions().setMusicVolume(10);
    {
        FileSizeLimit limit(16);
        EXPECT_FALSE(game.app().saveOptions());
        game.app().setDisplayMode(false, true);  // the other writer
        game.step(5);
    }
    EXPECT_EQ(readFile(path), old);
    // With the limit gone the save succeeds, and the 10 in the file shows that the failed attempts
    // didn't lose the new value.
    EXPECT_TRUE(game.app().saveOptions());
    EXPECT_NE(readFile(path).find("<label id=\"soundmusic\" caption=\"10\"/>"), std::string::npos);
}

}  // namespace
}  // namespace lum
