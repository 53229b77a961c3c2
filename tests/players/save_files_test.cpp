// The players' save files as the game writes them: players.mse and save<n>.mse
// byte for byte as the golden examples, every field read back, and the
// high-score file after a player's score went in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../commands/file_size_limit.h"
#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaPlayerOnList.h"
#include "application/kaPlayerProfile.h"
#include "game_harness.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaEditBox.h"
#include "widgets/kaListBox.h"

namespace lum {
namespace {

using testing_support::GameHarness;
using testing_support::readFile;
using testing_support::writeFile;

// Ends in a slash, so a file name is appended as it is.
const std::string kGolden = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/saves/";

// gtest builds a new fixture object for each test, so the profile, player list and found records
// changed in one test's game object don't carry over to the next one's.
class SaveFiles : public ::testing::Test {
protected:
    // The start is checked here and not in a constructor because a failed ASSERT in SetUp makes
    // gtest skip the test body, which would otherwise use a game that isn't running.
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        // The golden files are compared byte for byte, so the version text that goes into them is
        // pinned.
        app().optionsVersionComment = L"V1.0.0.0";
    }
    kaApplication& app() { return game.app(); }
    std::string data(const std::string& name) { return platform::toUtf8(app().userFolder()) + "/" + name; }
    // Ann of the golden save1.mse, made as a new player and then played.
    kaPlayerProfile& makeAnn() {
        // createPlayer takes no argument: the name must be in the edit box before the call.
        auto* edit = dynamic_cast<kaEditBox*>(findNode(L"playername", kNodeControl, &app().getRootDocument()));
        edit->setText(L"Ann");
        app().createPlayer();
        // Tests that load a profile after this ask for the current profile again instead of
        // reading through this reference.
        kaPlayerProfile& ann = *app().getCurrentProfile();
        // saveProfile writes to the file named in the profile, so this decides where the tests
        // find the result.
        ann.filename = L"save1.mse";
        // Genders are numbers in memory and words in the files: 0 is generic, 1 male and 2 female.
        ann.gender = 2;
        ann.maxbonusgamelevel = 2;
        ann.score = ann.levelscore = 450;
        ann.leveltime = 84.5f;
        ann.locks = ann.levellocks = 1;
        ann.objects = 10;
        // Only these three flags are cleared. isnewlevel and isfirsttimejigsaw keep the true they
        // got from createPlayer, and the round trip checks them too.
        ann.isfirsttimemap = ann.isfirsttimeeyespy = ann.isfirsttimefoundlock = false;
        ann.lockSlots[0][L"harbour"] = L"lock1";
        // The last argument picks one of two separate sets of items, so getSceneItems has to be
        // called with the same flag to see these four.
        ann.setSceneItems(L"harbour", {L"1 Oyster Shell:0", L"Gull Feather:1", L"Brass Compass:2", L"Lantern:4"},
                          false);
        app().getFoundRecords(false) = {{L"Ship's Bell (harbour:0,1,1):3['obj07']", 412, 233},
                                        {L"2 Oyster Shells (harbour:0,1,1):0['obj02']", 96, 402}};
        return ann;
    }

    GameHarness game;
};

// The file has to be in place before loadResources, which fills both the player list and the list
// box from it.
TEST_F(SaveFiles, PlayersFileReadsBackEveryEntryAndIsWrittenAsTheGoldenExample) {
    writeFile(data("players.mse"), readFile(kGolden + "players.mse"));
    app().loadResources();
    const auto& players = app().getPlayers();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->name, L"O'Brien & Co");
    EXPECT_EQ(players[0]->file, L"save0.mse");
    EXPECT_EQ(players[0]->gender, 1);
    EXPECT_FALSE(players[0]->isDefault);
    EXPECT_EQ(players[1]->name, L"Ann");
    EXPECT_EQ(players[1]->gender, 2);
    EXPECT_TRUE(players[1]->isDefault);
    auto* list = dynamic_cast<kaListBox*>(findNode(L"playerlist", kNodeControl, &app().getRootDocument()));
    ASSERT_NE(list, nullptr);
    // Row 0 belongs to no player, so two players give three rows and player i sits in row i + 1:
    // Ann, at index 1, is the selected row 2.
    EXPECT_EQ(list->itemCount(), 3);
    EXPECT_EQ(list->getSelectedIndex(), 2);
    EXPECT_EQ(list->item(1).gender, 1);
    EXPECT_EQ(list->item(1).value, 1);
    // Neither player's file is there, and still no new player gets one of their names.
    EXPECT_EQ(app().getNextSaveNumber(), 2);
    // writePlayers only returns the text while savePlayers puts it on disk. Checking both tells a
    // formatting error from a writing error.
    EXPECT_EQ(app().writePlayers(), readFile(kGolden + "players.mse"));
    ASSERT_TRUE(app().savePlayers());
    EXPECT_EQ(readFile(data("players.mse")), readFile(kGolden + "players.mse"));
}

// Attribute values are matched exactly: "Male" with a capital isn't male and reads as 0, and "yes"
// isn't "true". With no default player left, no profile becomes current.
TEST_F(SaveFiles, AnEntryWithoutAGenderReadsAsGenericAndIsWrittenSo) {
    writeFile(data("players.mse"),
              "<xui><ka:playeronlist file=\"save0.mse\" name=\"Ann\" default=\"yes\"/>"
              "<ka:playeronlist file=\"save1.mse\" name=\"Bo\" gender=\"Male\"/></xui>");
    app().loadResources();
    ASSERT_EQ(app().getPlayers().size(), 2u);
    EXPECT_EQ(app().getPlayers()[0]->gender, 0);
    EXPECT_FALSE(app().getPlayers()[0]->isDefault);
    EXPECT_EQ(app().getPlayers()[1]->gender, 0);
    EXPECT_NE(app().writePlayers().find("name=\"Ann\" gender=\"generic\" default=\"false\"/>"), std::string::npos);
    EXPECT_EQ(app().getCurrentProfile(), nullptr);
}

TEST_F(SaveFiles, ProfileIsWrittenAsTheGoldenExampleAndEveryFieldReadsBack) {
    app().loadResources();
    kaPlayerProfile& ann = makeAnn();
    const std::string golden = readFile(kGolden + "save1.mse");
    EXPECT_EQ(app().writeProfile(false), golden);
    app().saveProfile(false);
    EXPECT_EQ(readFile(data("save1.mse")), golden);
    (void)ann;

    // Loading replaces the current profile, so the values checked below have gone through the file
    // and aren't the ones makeAnn left in memory.
    app().loadProfile(L"save1.mse");
    const kaPlayerProfile* back = app().getCurrentProfile();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->username, L"Ann");
    EXPECT_EQ(back->filename, L"save1.mse");
    EXPECT_EQ(back->gender, 2);
    EXPECT_EQ(back->maxbonusgamelevel, 2);
    EXPECT_EQ(back->score, 450);
    EXPECT_EQ(back->levelscore, 450);
    EXPECT_FLOAT_EQ(back->leveltime, 84.5f);
    EXPECT_EQ(back->locks, 1);
    EXPECT_EQ(back->objects, 10);
    EXPECT_FALSE(back->isfirsttimemap);
    EXPECT_FALSE(back->isfirsttimeeyespy);
    EXPECT_TRUE(back->isnewlevel);
    EXPECT_TRUE(back->isfirsttimejigsaw);
    EXPECT_EQ(back->formatPickedLocks(0), L"harbour:lock1");
    EXPECT_TRUE(back->isSceneVisited(L"harbour", false));
    // getSceneItems can't be called through a pointer to const, hence the cast; the profile is
    // only read here.
    EXPECT_EQ(const_cast<kaPlayerProfile*>(back)->getSceneItems(L"harbour", false).size(), 4u);
    // The records are held by the application, not the profile. makeAnn already put two there, so
    // a count of two also shows that loading replaces them; appending would give four.
    ASSERT_EQ(app().getFoundRecords(false).size(), 2u);
    EXPECT_EQ(app().getFoundRecords(false)[0].caption, L"Ship's Bell (harbour:0,1,1):3['obj07']");
    EXPECT_EQ(app().getFoundRecords(false)[1].x, 96);
    EXPECT_EQ(app().getFoundRecords(false)[1].y, 402);
    EXPECT_TRUE(app().getFoundRecords(true).empty());
    // Written again: the same bytes.
    EXPECT_EQ(app().writeProfile(false), golden);
}

TEST_F(SaveFiles, EverySavedFieldRoundTripsWithEntitiesAndSixDecimals) {
    app().loadResources();
    kaPlayerProfile& p = makeAnn();
    p.username = L"<O'Brien & \"Co\">";
    // Written with six decimals, a third becomes 0.333333. That is more than ten float steps from
    // the original, beyond the four EXPECT_FLOAT_EQ allows, so the check below fails if the value
    // comes back unrounded.
    p.time = 1.0f / 3.0f;
    p.unlimitedbonustime = 12.25f;
    // The highest value tested that survives reading: the fallback test shows 7 turning into 0.
    p.lockhint = 6;
    p.unlimitedmode = 1;
    p.finalpuzzle = 2;
    // The key loses its "unlimited_" prefix on the way through the file: this entry comes back in
    // setsInLocationsText[0] as "harbour:3".
    p.setsInLocations[0][L"unlimited_harbour"] = 3;
    p.setSceneItems(L"market", {L"a&b:0"}, true);
    p.isimmediateexit = p.islocksallfound = true;
    const std::string written = app().writeProfile(false);
    app().saveProfile(false);
    app().loadProfile(L"save1.mse");
    kaPlayerProfile* back = app().getCurrentProfile();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->username, L"<O'Brien & \"Co\">");
    EXPECT_FLOAT_EQ(back->time, 0.333333f);
    EXPECT_FLOAT_EQ(back->unlimitedbonustime, 12.25f);
    EXPECT_EQ(back->lockhint, 6);
    EXPECT_EQ(back->unlimitedmode, 1);
    EXPECT_EQ(back->finalpuzzle, 2);
    EXPECT_EQ(back->setsInLocationsText[0], L"harbour:3");
    EXPECT_EQ(back->getSceneItems(L"market", true), std::vector<std::wstring>{L"a&b:0"});
    EXPECT_TRUE(back->isimmediateexit);
    EXPECT_TRUE(back->islocksallfound);
    // Writing what was read must give the same text, which also covers the rounded time and the
    // sets now held as text.
    EXPECT_EQ(app().writeProfile(false), written);
}

TEST_F(SaveFiles, TheReaderFallsBackAsItsTableSays) {
    // The scenes differ on purpose: harbour is listed and has a container, mill is only listed,
    // attic only has a container, and an empty entry stands between the commas. Only harbour
    // counts as visited, so a scene needs both.
    writeFile(data("save0.mse"),
              "<xui><ka:playerprofile username=\"Ann\" lockhint=\"7\" scenes=\"harbour,,mill\" unlimitedmode=\"x\" "
              "gender=\"other\" finalpuzzle=\"stage9\"/><ka:container id=\"harbour\"><label caption=\"a:0\"/>"
              "</ka:container><ka:container id=\"attic\"><label caption=\"b:1\"/></ka:container></xui>");
    app().loadResources();
    app().loadProfile(L"save0.mse");
    kaPlayerProfile* p = app().getCurrentProfile();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->lockhint, 0);
    EXPECT_EQ(p->unlimitedmode, 0);
    EXPECT_EQ(p->gender, 0);
    EXPECT_EQ(p->finalpuzzle, 0);
    // Missing flags read as false, not as the new player's defaults.
    EXPECT_FALSE(p->isfirsttimeeyespy);
    EXPECT_FALSE(p->isnewlevel);
    EXPECT_TRUE(p->isSceneVisited(L"harbour", false));
    EXPECT_FALSE(p->isSceneVisited(L"mill", false));
    EXPECT_FALSE(p->isSceneVisited(L"attic", false));
    // These three are absent from the file and start at 1, unlike the numbers above, which fall
    // back to 0.
    EXPECT_EQ(p->level, 1);
    EXPECT_EQ(p->levels, 1);
    EXPECT_EQ(p->bonusgamelevel, 1);
}

// The test never saves the profile after makeAnn sets the score, so the 450 has to come from the
// profile in memory.
TEST_F(SaveFiles, HighScoresAfterASaveAreTheArchivesRowsAndThePlayersInOrder) {
    app().loadResources();
    makeAnn();
    ASSERT_TRUE(app().saveHighScores());
    EXPECT_EQ(readFile(data("highscore.mse")), readFile(kGolden + "highscore.mse"));
}

TEST_F(SaveFiles, AFailedSaveKeepsThePreviousFilesAndTheGameGoesOn) {
    app().loadResources();
    makeAnn();
    app().saveProfile(false);
    const std::string players = readFile(data("players.mse"));
    const std::string profile = readFile(data("save1.mse"));
    ASSERT_FALSE(profile.empty());
    // Changes the profile so that a save that got through would alter the file and fail the
    // comparison below.
    app().getCurrentProfile()->score = 9999;
    {
        // The limit is tied to this block, so it covers just the two saves. savePlayers reports
        // the failure by its result; for the profile the unchanged file is the evidence.
        FileSizeLimit limit(16);
        EXPECT_FALSE(app().savePlayers());
        app().saveProfile(true);
    }
    EXPECT_EQ(readFile(data("players.mse")), players);
    EXPECT_EQ(readFile(data("save1.mse")), profile);
    for (const auto& entry : std::filesystem::directory_iterator(platform::toUtf8(app().userFolder())))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    game.step(3);
}

TEST_F(SaveFiles, TheNextSaveNumberFollowsTheHighestSaveFile) {
    // Only save0 and save2 count, so the result is 2 + 1 = 3. Accepting the temporary file would
    // give 10, and accepting the .msx file 8.
    for (const char* name : {"save0.mse", "save2.mse", "savegame.mse", ".save9.mse.tmp1-0", "save7.msx"})
        writeFile(data(name), "x");
    EXPECT_EQ(app().findHighestSaveNumber(), 3);
    writeFile(data("save99999999999999999999.mse"), "x");
    // A number too large for an int is capped at 1000000000 before one is added, so the result
    // can't overflow.
    EXPECT_EQ(app().findHighestSaveNumber(), 1000000001);
    EXPECT_TRUE(kaApplication::isPlainSaveName(L"save12.mse"));
    // Each name breaks the pattern in one way: no digits, a sign, a folder in front, a trailing
    // slash, a capital, a space or an extra ending.
    for (const wchar_t* name : {L"save.mse", L"save-1.mse", L"../save1.mse", L"/tmp/save1.mse", L"save1.mse/",
                                L"Save1.mse", L"save 1.mse", L"save1.mse.bak"})
        EXPECT_FALSE(kaApplication::isPlainSaveName(name)) << platform::toUtf8(name);
}

}  // namespace
}  // namespace lum
