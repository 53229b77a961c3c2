// config.txt and music.txt: the first key in a line decides it, the value
// rule, and lines as any editor saves them (CRLF, a byte-order mark, no line
// feed after the last line).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Text.h"
#include "application/kaOptions.h"
#include "base/Numbers.h"
#include "test_support.h"
#include "vfs/TextLines.h"

namespace lum {
namespace {

using testing_support::TempDir;
using testing_support::writeFile;

// The table pins the splitting rule. A line feed ends a line, and one at the very end adds no
// further empty line, so two line feeds alone give two empty lines and no bytes give none. A
// carriage return is dropped only right before a line feed or at the end of the text, and a
// byte-order mark only at the very start.
TEST(TextLines, KeepsEveryLineAsAnEditorSavedIt) {
    struct Case {
        const char* what;
        std::string bytes;
        // Wide, because each byte becomes the character of the same value: byte C9 is expected as
        // U+00C9, with no UTF-8 decoding.
        std::vector<std::wstring> lines;
    };
    // The byte-order mark's literal is split before "a" because a hex escape takes in every hex
    // digit that follows; joined up, "\xBFa" would be read as one escape.
    const Case cases[] = {
        {"empty", "", {}},
        {"line feeds", "a\nb\n", {L"a", L"b"}},
        {"no line feed after the last line", "a\nb", {L"a", L"b"}},
        {"carriage returns before line feeds", "a\r\nb\r\n", {L"a", L"b"}},
        {"a carriage return inside a line stays", "a\rb\n", {L"a\rb"}},
        {"an unterminated last line with a carriage return", "a\r", {L"a"}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a\n",
         {L"a"}},
        {"a byte-order mark later is text", "a\n\xEF\xBB\xBF", {L"a", L"\u00EF\u00BB\u00BF"}},
        {"empty lines count", "\n\n", {L"", L""}},
        {"each byte one character", "\xC9t\xE9\n", {L"\u00C9t\u00E9"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitTextLines(c.bytes), c.lines) << c.what;
    const std::string longLine(1000, 'x');
    // at(0) throws on an empty result, so a splitter that returned no lines fails the test instead
    // of reading out of bounds.
    EXPECT_EQ(splitTextLines(longLine + "\n").at(0).size(), 1000u) << "no line length limit";
}

// What a config.txt leaves in the options, the distributor link and the
// number separator; a case names only what it changes from the defaults.
struct ConfigState {
    std::wstring link;
    // These values must match what a new kaOptions reports, or every case that leaves a setting
    // alone fails. The separator is the exception: its default comes from the fixture's SetUp.
    std::wstring company = L"Velmora Games";
    std::wstring separator = L",";
    bool fullScreen = false;
    int music = 95;
    int sound = 75;

    // Returns the object itself so that calls chain on a temporary; the finished state is copied
    // into its ConfigCase before that temporary ends.
    ConfigState& withLink(const std::wstring& v) {
        link = v;
        return *this;
    }
    ConfigState& withCompany(const std::wstring& v) {
        company = v;
        return *this;
    }
    ConfigState& withSeparator(const std::wstring& v) {
        separator = v;
        return *this;
    }
    ConfigState& withFullScreen() {
        fullScreen = true;
        return *this;
    }
    ConfigState& withMusic(int v) {
        music = v;
        return *this;
    }
    ConfigState& withSound(int v) {
        sound = v;
        return *this;
    }
};

// Expected holds the complete state, so a case also proves that the settings its text doesn't
// mention stayed put.
struct ConfigCase {
    const char* name;
    std::string text;
    ConfigState expected;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name rather
// than the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ConfigCase& c) { return out << c.name; }

class ConfigFile : public ::testing::TestWithParam<ConfigCase> {
protected:
    // The number separator is shared by the whole process and not held in kaOptions. It is set
    // before each case, which may expect the default, and again afterwards so that a case such as
    // separator_empty doesn't leak into later tests.
    void SetUp() override { setNumberSeparator(L","); }
    void TearDown() override { setNumberSeparator(L","); }
    TempDir dir_;
};

TEST_P(ConfigFile, SetsWhatItsLinesSay) {
    const ConfigCase& c = GetParam();
    const std::string path = dir_.file("config.txt");
    writeFile(path, c.text);
    kaOptions options;
    // Starts empty to match the default in ConfigState; the case with an empty link relies on
    // that.
    std::wstring link;
    ASSERT_TRUE(options.loadConfig(platform::fromUtf8(path), link));
    EXPECT_EQ(link, c.expected.link);
    EXPECT_EQ(options.getCompanyName(), c.expected.company);
    EXPECT_EQ(numberSeparator(), c.expected.separator);
    EXPECT_EQ(options.isFullScreen(), c.expected.fullScreen);
    EXPECT_EQ(options.getMusicVolume(), c.expected.music);
    EXPECT_EQ(options.getSoundVolume(), c.expected.sound);
}

// Only the volumes differ from the defaults (80 against 95, 70 against 75), so they are what shows
// that the sample was read.
const std::string kSample =
    "distributorlink=\n"
    "distributorname=Velmora Games\n"
    "fullscreen=0\n"
    "numberseparator=,\n"
    "musicvol=80\n"
    "sfxvol=70\n";

std::string withCrLf(std::string text) {
    // The insertion moves the line feed to at + 1, so the search resumes at at + 2. In "a\nb\n"
    // the first hit is 1 and the next search starts at 3; starting at 2 would find the same line
    // feed again and never end.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
    return text;
}

// "First key" means the order of checking, not the place in the line: "sfxvol=30 musicvol=20"
// counts as music. Its value skips "s", a letter of musicvol, and stops at "f", so "fxvol=30..."
// is no number and music becomes 0 while sound keeps 75. Likewise "nova" loses "n" and "o", both
// in distributorname, but "Nova" keeps its capital. Case names become test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigFile,
    ::testing::Values(
        ConfigCase{"the_sample", kSample, ConfigState().withMusic(80).withSound(70)},
        ConfigCase{"the_sample_with_crlf_and_a_byte_order_mark", "\xEF\xBB\xBF" + withCrLf(kSample),
                   ConfigState().withMusic(80).withSound(70)},
        ConfigCase{"no_line_feed_after_the_last_line", "musicvol=80\nsfxvol=70",
                   ConfigState().withMusic(80).withSound(70)},
        ConfigCase{"a_byte_order_mark_before_the_first_key", "\xEF\xBB\xBFmusicvol=80\n", ConfigState().withMusic(80)},
        // Full screen: a number must be 1, a word must be "true" exactly.
        ConfigCase{"fullscreen_1", "fullscreen=1\n", ConfigState().withFullScreen()},
        ConfigCase{"fullscreen_0", "fullscreen=0\n", ConfigState()},
        ConfigCase{"fullscreen_2", "fullscreen=2\n", ConfigState()},
        ConfigCase{"fullscreen_true", "fullscreen=true\n", ConfigState().withFullScreen()},
        ConfigCase{"fullscreen_TRUE", "fullscreen=TRUE\n", ConfigState()},
        ConfigCase{"fullscreen_true_crlf", "fullscreen=true\r\n", ConfigState().withFullScreen()},
        ConfigCase{"fullscreen_true_crlf_unterminated", "sfxvol=1\r\nfullscreen=true\r",
                   ConfigState().withSound(1).withFullScreen()},
        // The first key a line holds decides it.
        ConfigCase{"music_before_sound", "musicvol=20 sfxvol=30\n", ConfigState().withMusic(20)},
        ConfigCase{"sound_then_music_on_one_line", "sfxvol=30 musicvol=20\n", ConfigState().withMusic(0)},
        ConfigCase{"fullscreen_is_never_a_volume", "fullscreen=1 musicvol=20\n", ConfigState().withFullScreen()},
        // The value starts at the first character that isn't the key's or "=".
        ConfigCase{"name_losing_the_keys_letters", "distributorname=nova\n", ConfigState().withCompany(L"va")},
        ConfigCase{"name_kept", "distributorname=Nova\n", ConfigState().withCompany(L"Nova")},
        ConfigCase{"name_crlf", "distributorname=Nova\r\n", ConfigState().withCompany(L"Nova")},
        ConfigCase{"name_latin1",
                   "distributorname=\xC9"
                   "ditions Nova\n",
                   ConfigState().withCompany(L"\u00C9ditions Nova")},
        ConfigCase{"name_of_key_letters_only", "distributorname=name\n", ConfigState()},
        ConfigCase{"link", "distributorlink=https://example.org/\r\n", ConfigState().withLink(L"https://example.org/")},
        ConfigCase{"empty_link_changes_nothing", "distributorlink=\n", ConfigState()},
        ConfigCase{"comment_reads_0", "# musicvol=80\n", ConfigState().withMusic(0)},
        ConfigCase{"blank_around_equals_reads_0", "musicvol = 80\n", ConfigState().withMusic(0)},
        ConfigCase{"not_a_number_reads_0", "sfxvol=loud\n", ConfigState().withSound(0)},
        ConfigCase{"trailing_text_after_the_number", "musicvol=42dB\n", ConfigState().withMusic(42)},
        // The separator is set even without a value.
        ConfigCase{"separator_empty", "numberseparator=\n", ConfigState().withSeparator(L"")},
        ConfigCase{"separator_key_alone", "numberseparator\n", ConfigState().withSeparator(L"")},
        ConfigCase{"separator_full_stop", "numberseparator=.\r\n", ConfigState().withSeparator(L".")},
        ConfigCase{"separator_blank", "numberseparator= \n", ConfigState().withSeparator(L" ")},
        // Volumes stay within 0 to 100.
        ConfigCase{"volumes_too_loud", "musicvol=250\nsfxvol=101\n", ConfigState().withMusic(100).withSound(100)},
        ConfigCase{"volumes_negative", "musicvol=-5\nsfxvol=-2147483649\n", ConfigState().withMusic(0).withSound(0)},
        ConfigCase{"volume_beyond_any_integer", "musicvol=99999999999999999999999\n", ConfigState().withMusic(100)},
        // Lines without a key, or whose value is all key, change nothing.
        ConfigCase{"garbage", "hello world\n\n=\n\x01\x02\xFF\nmusicvol\nMUSICVOL=3\nsfxvol=\n", ConfigState()},
        ConfigCase{"a_later_line_wins", "musicvol=10\nmusicvol=20\n", ConfigState().withMusic(20)}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

// Only a plain name becomes a level of the data folder's path; anything else
// gives the default company.
TEST(ConfigFileCompany, OnlyAPlainNameBecomesAFolderLevel) {
    TempDir dir;
    // Each value starts with a character that isn't in the key (a capital N, a full stop or a
    // slash), so no leading letters are skipped and the name check sees all of it.
    const std::pair<std::string, std::wstring> cases[] = {
        {"Nova Games", L"Nova Games"},    {"Nova..", L"Velmora Games"},
        {"../../etc", L"Velmora Games"},  {"/tmp", L"Velmora Games"},
        {"Nova/Games", L"Velmora Games"}, {"Nova\\Games", L"Velmora Games"},
        {".hidden", L"Velmora Games"},    {"Nova\tGames", L"Velmora Games"},
        {"Nova\x7F", L"Velmora Games"},   {std::string(300, 'N'), L"Velmora Games"},
    };
    for (const auto& [value, company] : cases) {
        // The first line sets an accepted name that isn't the default. A refused second name must
        // therefore bring back "Velmora Games", not merely leave the earlier name standing.
        writeFile(dir.file("config.txt"), "distributorname=Velmora\ndistributorname=" + value + "\n");
        kaOptions options;
        std::wstring link;
        // Another name that isn't the default, so the expected company can't simply be left over
        // from construction.
        options.setCompanyName(L"Somebody Else");
        ASSERT_TRUE(options.loadConfig(platform::fromUtf8(dir.file("config.txt")), link));
        EXPECT_EQ(options.getCompanyName(), company) << value;
    }
}

TEST(ConfigFileMissing, ChangesNothing) {
    TempDir dir;
    kaOptions options;
    // The link and the separator get values unlike their defaults, so a load that reset them
    // before failing to open the file would show.
    std::wstring link = L"kept";
    setNumberSeparator(L";");
    EXPECT_FALSE(options.loadConfig(platform::fromUtf8(dir.file("config.txt")), link));
    EXPECT_EQ(link, L"kept");
    EXPECT_EQ(numberSeparator(), L";");
    EXPECT_EQ(options.getMusicVolume(), 95);
    // Puts the shared separator back for later tests. The checks above are EXPECTs, which carry on
    // after a failure, so this line is still reached; a failed ASSERT would skip it.
    setNumberSeparator(L",");
}

TEST(MusicTable, MapsScenesToTracksLineByLine) {
    TempDir dir;
    writeFile(dir.file("music.txt"),
              "\xEF\xBB\xBFharbour=eyespy1\r\n"
              "attic=eyespy2\n"
              "scene1=track=2\n"
              "no equals sign\n"
              "\n"
              " spaced = kept \n"
              "harbour=eyespy3\n"
              "clocktower=eyespy1");
    // The old entry is absent from the expected table, which shows that loading replaces the
    // contents rather than adding to them.
    std::map<std::wstring, std::wstring> table{{L"stale", L"entry"}};
    ASSERT_TRUE(kaOptions::loadMusicTable(platform::fromUtf8(dir.file("music.txt")), table));
    // A line splits at its first equals sign, so "scene1=track=2" gives the track "track=2".
    // Blanks on both sides are kept, lines without an equals sign are skipped, and the second
    // harbour line replaces the first.
    const std::map<std::wstring, std::wstring> expected{
        {L"harbour", L"eyespy3"}, {L"attic", L"eyespy2"},      {L"scene1", L"track=2"},
        {L" spaced ", L" kept "}, {L"clocktower", L"eyespy1"},
    };
    EXPECT_EQ(table, expected);

    // The table is still full here, so this shows that a missing file empties it, whereas a failed
    // loadConfig leaves the link as it was.
    EXPECT_FALSE(kaOptions::loadMusicTable(platform::fromUtf8(dir.file("none.txt")), table));
    EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace lum
