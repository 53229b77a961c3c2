// The select-player list filled from players.mse files with no player, one
// and eight (names with entities, letters beyond ASCII and a string id among
// them): its rows, the selected default player, the arrow buttons that only
// work from five players on, scrolling with them, and deleting rows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "application/kaPlayerProfile.h"
#include "controls/xuiButton.h"
#include "player_game.h"

namespace lum::players_test {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;
using Names = std::vector<std::wstring>;

const std::string kFixtures = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/";

// The data folder of a game on home, with players.mse from the fixture and
// the golden profile as the save of the player at defaultIndex.
void prepare(const std::string& home, const std::string& fixture, int defaultIndex) {
    std::string data;
    {
        testing_support::GameHarness probe(testing_support::GameHarness::sampleArchive(), home);
        data = platform::toUtf8(probe.app().userFolder());
    }
    writeFile(data + "/players.mse", readFile(kFixtures + "players/" + fixture));
    if (defaultIndex >= 0)
        writeFile(data + "/save" + std::to_string(defaultIndex) + ".mse", readFile(kFixtures + "saves/save1.mse"));
}

int arrowState(PlayerGame& run, const wchar_t* id) {
    auto* arrow = dynamic_cast<xuiButton*>(findNode(id, kNodeButton, &run.app().getRootDocument()));
    return arrow == nullptr ? -1 : arrow->getState();
}

struct ListCase {
    const char* fixture;
    int defaultIndex;  // the player whose save is there, -1: none
    Names names;
    int selected;  // the row selected at start
    bool arrows;   // the arrows work
};

class PlayerList : public ::testing::TestWithParam<ListCase> {};

TEST_P(PlayerList, RowsSelectionArrowsScrollingAndDeleting) {
    const ListCase& c = GetParam();
    TempDir home;
    prepare(home.path(), c.fixture, c.defaultIndex);
    PlayerGame run(home.path());
    ASSERT_TRUE(run.toMainMenu());
    EXPECT_EQ(run.rowNames(), c.names);
    EXPECT_EQ(run.playerNames(), c.names);
    EXPECT_EQ(run.list()->getSelectedIndex(), c.selected);
    EXPECT_EQ(run.list()->item(0).value, 0);
    for (int i = 1; i < run.list()->itemCount(); ++i) EXPECT_EQ(run.list()->item(i).value, i);

    run.press(L"mmchangeplayer");
    ASSERT_TRUE(run.isOpen(L"selectPlayerDlg"));
    const int expectedState = c.arrows ? kButtonNormal : kButtonDisabled;
    EXPECT_EQ(arrowState(run, L"listboxdownarrow"), expectedState);
    EXPECT_EQ(arrowState(run, L"listboxuparrow"), expectedState);
    // The last row scrolled into view with the down arrow (when it works),
    // then chosen with a click where it is drawn.
    const int last = static_cast<int>(c.names.size());
    for (int i = 0; c.arrows && i < last; ++i) run.press(L"listboxdownarrow");
    if (c.arrows) {
        EXPECT_EQ(run.list()->getSelectedIndex(), last);
        EXPECT_GT(run.list()->getOffset(), 0);
    }
    if (last == 0) return;
    run.clickRow(last);
    EXPECT_EQ(run.list()->getSelectedIndex(), last);
    run.press(L"selectPlayerDeleteBtn");
    run.press(L"deletePlayerYesBtn");
    Names left = c.names;
    left.pop_back();
    EXPECT_EQ(run.rowNames(), left);
    EXPECT_EQ(run.list()->getSelectedIndex(), std::max(last - 2, 0));
    EXPECT_EQ(run.list()->itemCount(), last);
}

const ListCase kCases[] = {
    {"players0.mse", -1, {}, 0, false},
    {"players1.mse", -1, {L"Ann"}, 0, false},
    {"players8.mse",
     3,
     {L"Ann", L"O'Brien & Co", L"A&B", L"Zo\u00eb \u00c5ngstr\u00f6m", L"@ID_HSCORE_DATA", L"Bj\u00f6rn", L"Pip",
      L"Marigold"},
     4,
     true},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, PlayerList, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) {
                             return "players" + std::to_string(info.param.names.size());
                         });

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.fixture; }

TEST(PlayerList, TheDefaultPlayersProfileKeepsTheFileItsEntryNamesAndNamesSurviveASave) {
    TempDir home;
    prepare(home.path(), "players8.mse", 3);
    PlayerGame run(home.path());
    ASSERT_TRUE(run.toMainMenu());
    kaPlayerProfile* profile = run.app().getCurrentProfile();
    ASSERT_NE(profile, nullptr);
    // The golden profile is Ann's and says save1.mse; it sits in save3.mse.
    EXPECT_EQ(profile->username, L"Ann");
    EXPECT_EQ(profile->filename, L"save3.mse");
    const std::string save1 = readFile(run.dataFile("save1.mse"));
    run.app().saveProfile(true);
    EXPECT_EQ(readFile(run.dataFile("save1.mse")), save1);
    EXPECT_NE(readFile(run.dataFile("save3.mse")).find("filename=\"save3.mse\""), std::string::npos);
    // Rewritten, the list is the fixture byte for byte (its version comment included).
    run.app().optionsVersionComment = L"V1.0.0.0";
    ASSERT_TRUE(run.app().savePlayers());
    EXPECT_EQ(readFile(run.dataFile("players.mse")), readFile(kFixtures + "players/players8.mse"));
}

TEST(PlayerList, DeletingAPlayerWhoseFileIsGoneSucceedsAndOtherFailuresOnlyReport) {
    TempDir home;
    prepare(home.path(), "players8.mse", -1);
    PlayerGame run(home.path());
    ASSERT_TRUE(run.toMainMenu());
    // save1.mse can't be deleted: it is a folder with something in it.
    ASSERT_EQ(mkdir(run.dataFile("save1.mse").c_str(), 0700), 0);
    writeFile(run.dataFile("save1.mse/keep"), "x");
    run.press(L"mmchangeplayer");
    run.clickRow(1);  // Ann, save0.mse, never written
    run.press(L"selectPlayerDeleteBtn");
    run.press(L"deletePlayerYesBtn");
    run.clickRow(1);  // O'Brien & Co, save1.mse
    run.press(L"selectPlayerDeleteBtn");
    run.press(L"deletePlayerYesBtn");
    EXPECT_EQ(run.playerNames().size(), 6u);
    EXPECT_EQ(run.rowNames().front(), L"A&B");
    EXPECT_TRUE(exists(run.dataFile("save1.mse/keep")));
    EXPECT_EQ(readFile(run.dataFile("players.mse")).find("save1.mse"), std::string::npos);
    EXPECT_FALSE(run.isOpen(L"deleteDlg"));
}

}  // namespace
}  // namespace lum::players_test
