// Save files someone edited: file names that point out of the data folder, a
// profile naming another file, an external entity, a cut-off list, control
// characters and numbers beyond any range. In every case the game starts,
// takes a new player, deletes one and saves its profile, and no file outside
// the data folder is read into the game, written or deleted.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "application/kaPlayerProfile.h"
#include "player_game.h"

namespace lum::players_test {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// The trailing slash is part of the value, so a file name is appended directly: kGolden +
// "save1.mse".
const std::string kGolden = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/saves/";
const char kSecret[] = "the secret text";

// Every file under home but those of the data folder: path -> bytes.
std::map<std::string, std::string> outsideFiles(const std::string& home, const std::string& data) {
    // Files are told apart by the text at the start of their path, so home and data must be
    // spelled the same way. An empty data would match every path and give an empty map, and the
    // comparison before and after would then prove nothing. The test therefore asks the game for
    // the folder first.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && path.compare(0, data.size(), data) != 0) files[path] = readFile(path);
    }
    return files;
}

// The entries go in as they are, without XML escaping, so a case can put broken or hostile markup
// in the list.
std::string playersFile(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xui>\n" + entries + "</xui>\n";
}

// Nothing is escaped here either: a name of "&secret;" reaches the parser as an entity reference,
// not as text.
std::string entry(const std::string& file, const std::string& name, bool isDefault) {
    return "<ka:playeronlist file=\"" + file + "\" name=\"" + name + "\" gender=\"male\" default=\"" +
           (isDefault ? "true" : "false") + "\"/>\n";
}

// The user name is written here, so attributes must not hold another username: XML refuses a
// repeated attribute.
std::string profileFile(const std::string& attributes) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xui>\n<ka:playerprofile username=\"Ann\" " + attributes +
           "/>\n</xui>\n";
}

struct Folders {
    std::string home;
    std::string data;
    std::string victim;  // outside the data folder
    std::string secret;
};

// One case of the table. write runs before the game under test starts, and check runs once it
// stands at the main menu, before the test saves, creates or deletes anything.
struct Tamper {
    const char* name;
    std::function<void(const Folders&)> write;
    std::function<void(kaApplication&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Tamper's namespace.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const Tamper& tamper, std::ostream* out) { *out << tamper.name; }

class TamperedSaves : public ::testing::TestWithParam<Tamper> {};

TEST_P(TamperedSaves, LeaveEveryFileOutsideTheDataFolderAloneAndTheGameStarts) {
    TempDir home;
    // The data folder is still unknown here and stays empty until the probe below has told it.
    Folders folders{home.path(), "", home.file("victim.mse"), home.file("secret.txt")};
    {
        // A first game runs only to say where it keeps its data under this home. The block ends
        // its life before the edited files are written and the second game starts.
        testing_support::GameHarness probe(testing_support::GameHarness::sampleArchive(), home.path());
        folders.data = platform::toUtf8(probe.app().userFolder());
    }
    // The victim holds the bytes of a fixture save, so what makes it off limits is its place, not
    // odd content.
    writeFile(folders.victim, readFile(kGolden + "save1.mse"));
    writeFile(folders.secret, kSecret);
    GetParam().write(folders);
    // Taken after the victim, the secret and the edited files are in place, so only what the game
    // does later can make a difference.
    const auto before = outsideFiles(folders.home, folders.data);
    {
        PlayerGame run(home.path());
        ASSERT_TRUE(run.toMainMenu());
        // An ASSERT that fails inside check returns from that lambda only. The steps below still
        // run, and so does the comparison of the files.
        GetParam().check(run.app());
        for (const auto& player : run.app().getPlayers()) EXPECT_EQ(player->name.find(L"secret"), std::wstring::npos);
        // What the game writes and deletes goes on as usual.
        run.app().saveProfile(true);
        run.createThroughTheList(L"Newcomer", L"gendermale");
        run.app().saveProfile(true);
        run.clickRow(1);
        run.press(L"selectPlayerDeleteBtn");
        run.press(L"deletePlayerYesBtn");
        run.app().saveProfile(true);
    }
    // The game has been destroyed by now, so anything it writes while closing counts too.
    // Comparing the maps catches a file that was added, removed or changed in its bytes.
    EXPECT_EQ(outsideFiles(folders.home, folders.data), before);
}

// Each name becomes the end of a test name, so it must be unique and hold only letters, digits and
// underscores.
const Tamper kTampers[] = {
    {"relative_file",
     [](const Folders& f) {
         // The bad entry is the default one and stands first, which shows both that reading goes
         // on past it and what becomes of the default.
         writeFile(f.data + "/players.mse",
                   playersFile(entry("../../victim.mse", "Eve", true) + entry("save0.mse", "Ann", false)));
     },
     [](kaApplication& app) {
         ASSERT_EQ(app.getPlayers().size(), 1u);
         EXPECT_EQ(app.getPlayers()[0]->name, L"Ann");
         // Eve's default goes with her entry. Ann is not promoted in her place, so no profile is
         // current.
         EXPECT_EQ(app.getCurrentProfile(), nullptr);
     }},
    {"absolute_file",
     [](const Folders& f) { writeFile(f.data + "/players.mse", playersFile(entry(f.victim, "Eve", true))); },
     [](kaApplication& app) {
         EXPECT_TRUE(app.getPlayers().empty());
         EXPECT_EQ(app.getCurrentProfile(), nullptr);
     }},
    {"profile_names_another_file",
     [](const Folders& f) {
         // The list is in order here; only the profile it leads to names another file.
         writeFile(f.data + "/players.mse", playersFile(entry("save0.mse", "Ann", true)));
         writeFile(f.data + "/save0.mse", profileFile("filename=\"../../victim.mse\" score=\"7\""));
     },
     [](kaApplication& app) {
         ASSERT_NE(app.getCurrentProfile(), nullptr);
         // The score of 7 proves that save0.mse was really read, so the file name checked next is
         // not just that of a fresh profile.
         EXPECT_EQ(app.getCurrentProfile()->score, 7);
         EXPECT_EQ(app.getCurrentProfile()->filename, L"save0.mse");
     }},
    {"external_entity",
     [](const Folders& f) {
         // The reference stands between the elements, as text. The list must still load with Ann
         // in it, without the content of the secret file.
         writeFile(f.data + "/players.mse",
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE xui [<!ENTITY secret SYSTEM \"" + f.secret +
                       "\">]>\n<xui>\n" + entry("save0.mse", "Ann", false) + "&secret;\n</xui>\n");
     },
     [](kaApplication& app) {
         ASSERT_EQ(app.getPlayers().size(), 1u);
         EXPECT_EQ(app.getPlayers()[0]->name, L"Ann");
     }},
    {"external_entity_in_a_name",
     [](const Folders& f) {
         // XML forbids a reference to an external entity inside an attribute value, so here the
         // document itself is malformed and no player is taken, unlike in the case above.
         writeFile(f.data + "/players.mse",
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE xui [<!ENTITY secret SYSTEM \"" + f.secret +
                       "\">]>\n<xui>\n" + entry("save0.mse", "&secret;", false) + "</xui>\n");
     },
     [](kaApplication& app) { EXPECT_TRUE(app.getPlayers().empty()); }},
    {"truncated_players",
     [](const Folders& f) {
         // Half the bytes leave the root element unclosed. No player is expected at all, not even
         // one whose entry stood whole before the cut.
         const std::string golden = readFile(kGolden + "players.mse");
         writeFile(f.data + "/players.mse", golden.substr(0, golden.size() / 2));
     },
     [](kaApplication& app) { EXPECT_TRUE(app.getPlayers().empty()); }},
    {"control_characters",
     [](const Folders& f) {
         // The literal is split because a hex escape takes every hex digit that follows: "\x01B"
         // would be the single character 0x1B instead of 0x01 and a B.
         writeFile(f.data + "/players.mse", playersFile(entry("save0.mse",
                                                              "A\x01"
                                                              "B",
                                                              true)));
     },
     [](kaApplication& app) { EXPECT_TRUE(app.getPlayers().empty()); }},
    {"control_character_reference_in_a_profile",
     [](const Folders& f) {
         writeFile(f.data + "/players.mse", playersFile(entry("save0.mse", "Ann", true)));
         // A reference to character 1 is as illegal in XML 1.0 as the raw byte. Only the profile
         // is malformed, so the player stays in the list while no profile is current.
         writeFile(f.data + "/save0.mse", profileFile("filename=\"save0.mse\" scenes=\"a&#1;b\""));
     },
     [](kaApplication& app) {
         EXPECT_EQ(app.getPlayers().size(), 1u);
         EXPECT_EQ(app.getCurrentProfile(), nullptr);
     }},
    {"huge_integers",
     [](const Folders& f) {
         writeFile(f.data + "/players.mse", playersFile(entry("save0.mse", "Ann", true)));
         writeFile(f.data + "/save0.mse",
                   profileFile("filename=\"save0.mse\" levels=\"99999999999\" level=\"-99999999999\" "
                               "maxbonusgamelevel=\"3\" bonusgamelevel=\"99999999999\" lockhint=\"-4\" "
                               "score=\"99999999999999999999\" time=\"1e99\""));
         // The number in this file name has twenty digits, more than 64 bits can hold, and it
         // tests how the next save number is found.
         writeFile(f.data + "/save99999999999999999999.mse", "x");
     },
     [](kaApplication& app) {
         const kaPlayerProfile* p = app.getCurrentProfile();
         ASSERT_NE(p, nullptr);
         // Out of range values do not all go the same way: levels comes down to 2 and level up to
         // 1, while the score stops at INT_MAX.
         EXPECT_EQ(p->levels, 2);
         EXPECT_EQ(p->level, 1);
         EXPECT_EQ(p->maxbonusgamelevel, 3);
         // The bonus level is held to the maximum read from the same file, 3, which was in range
         // and is kept.
         EXPECT_EQ(p->bonusgamelevel, 3);
         EXPECT_EQ(p->lockhint, 0);
         EXPECT_EQ(p->score, INT_MAX);
         // 1e99 is beyond the largest float, about 3.4e38, and the time becomes 0 rather than
         // infinity.
         EXPECT_EQ(p->time, 0.0f);
         // The huge file name still counts, as 1000000000, and the next number is one more, which
         // fits an int.
         EXPECT_EQ(app.getNextSaveNumber(), 1000000001);
     }},
};

// Without this function GoogleTest would number the cases instead of naming them.
INSTANTIATE_TEST_SUITE_P(Saves, TamperedSaves, ::testing::ValuesIn(kTampers),
                         [](const ::testing::TestParamInfo<Tamper>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lum::players_test
