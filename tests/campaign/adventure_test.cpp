// The adventure flow on the real game and the sample archive: starting with
// and without a player, the scene kinds, losing a level, the end of the
// mission with the game set toggling, the unlimited catalogue on the map, and
// catalogues that are missing, empty or too short for the profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Text.h"
#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "base/Random.h"
#include "controls/xuiLabel.h"
#include "game_harness.h"
#include "player_game.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"
#include "widgets/kaSceneButton.h"

namespace lum::campaign_test {
namespace {

using players_test::PlayerGame;
using testing_support::SampleArchiveCopy;
using testing_support::TempDir;

// Runs the whole game over a temporary data home and checks what each call leaves in the profile,
// the requested screen, the current page and the dialogs. Tests call start() first, then
// newPlayer() where they need a profile. After that they press buttons by name, or call the
// application directly to reach a state without playing up to it. The requested screen and the
// page are numbered separately: screen 6 ends on page 1, the main menu, and screen 7 goes with
// page 2, the map. Where a screen change has to finish, the test runs frames until the page is
// reached and no effect is left.
const char* const kLocations[] = {"harbour",    "bakery",     "market",   "library", "greenhouse",
                                  "lighthouse", "clocktower", "workshop", "attic"};

// Takes the first locations of kLocations, so the count must not exceed its nine names. Zero gives
// a well-formed catalogue with no level in it.
std::string unlimitedCatalogue(int locations) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xui><ka:levels mode=\"unlimited\">";
    for (int i = 0; i < locations; ++i) {
        // One location differs from the rest, so a count read from the wrong location shows up in
        // the totals.
        const std::string sets = std::string(kLocations[i]) == "workshop" ? "12" : "3";
        xml += std::string("<ka:level location=\"") + kLocations[i] + "\" sets=\"" + sets + "\" stdobjects=\"6\"/>";
    }
    return xml + "</ka:levels></xui>\n";
}

// The game is declared after its data home and so is destroyed before it: the directory object
// outlives the game that uses its path.
class Adventure : public testing::Test {
protected:
    // The check on the main menu is an EXPECT because a fatal gtest assertion can't be used in a
    // function that returns a value.
    PlayerGame& start(const std::string& pairDir = testing_support::GameHarness::sampleArchive()) {
        game_ = std::make_unique<PlayerGame>(pairDir, dataHome_.path());
        EXPECT_TRUE(game_->toMainMenu());
        return *game_;
    }
    // A new player by the adventure button: the game goes on to the map.
    void newPlayer(bool toMap = true) {
        // The name typed here is the one the end-of-mission label and the high scores are checked
        // against later.
        game_->press(L"mmadventure");
        game_->type(L"Ann");
        game_->press(L"newPlayerOkBtn");
        if (!toMap) return;
        // Page 2 alone is not enough: the wait also needs the effect to be over. A failure here
        // returns from newPlayer() only, and the calling test goes on.
        ASSERT_TRUE(game_->game().runUntil([this] { return app().getPage() == 2 && !app().hasEffect(); }, 200,
                                           "the map of the first level"));
        // The mission dialog is closed here so that each test begins on a map with nothing open
        // over it.
        game_->app().hideDialog(app().getDialog(L"startMissionDlg"), 0.0f);
        game_->settle();
    }
    kaApplication& app() { return game_->app(); }
    // Dereferences without a check, so call it only once a player exists.
    kaPlayerProfile& profile() { return *app().getCurrentProfile(); }
    std::string dataFile(const char* name) { return platform::toUtf8(app().userFolder()) + "/" + name; }

    TempDir dataHome_;
    std::unique_ptr<PlayerGame> game_;
};

TEST_F(Adventure, WithoutAPlayerTheAdventureAsksForOneAndLoadsNothing) {
    start();
    // Called directly instead of through the menu button, so the check for a missing player is
    // shown to be in startAdventure() itself.
    app().startAdventure();
    game_->settle();
    EXPECT_TRUE(game_->isOpen(L"newPlayerDlg"));
    EXPECT_EQ(app().getLevels(), nullptr);
    EXPECT_EQ(app().getPage(), 1);
}

TEST_F(Adventure, ARestartedGameAsksFirstAndStartsAfterYes) {
    start();
    newPlayer();
    app().changeScreen(6);
    game_->game().runUntil([this] { return app().getPage() == 1 && !app().hasEffect(); }, 200, "the main menu");
    // Both flags are set opposite to what the Yes button must leave. Pressing the adventure button
    // may only open the question; the answer clears the first flag and sets the second.
    profile().isgamerestarted = true;
    profile().isfirsttimemap = false;
    game_->press(L"mmadventure");
    EXPECT_TRUE(game_->isOpen(L"restartGameDlg"));
    EXPECT_EQ(app().getPage(), 1);
    game_->press(L"restartGameYesBtn");
    EXPECT_FALSE(game_->isOpen(L"restartGameDlg"));
    EXPECT_FALSE(profile().isgamerestarted);
    EXPECT_TRUE(profile().isfirsttimemap);  // the level starts afresh
    EXPECT_EQ(app().getRequestedScreen(), 7);
}

TEST_F(Adventure, TheSceneKindChoosesTheScreenAndAnUnknownKindOnlyNamesTheScene) {
    start();
    newPlayer();
    // Kind 3 has no screen of its own, so the request must still equal this earlier value although
    // the scene's name has changed.
    const int before = app().getRequestedScreen();
    app().setSceneKind(3);
    app().startScene(L"harbour");
    EXPECT_EQ(app().getSceneName(), L"harbour");
    EXPECT_EQ(app().getRequestedScreen(), before);
    EXPECT_EQ(app().getTransitionDelay(), 0.0f);
    // Each pair is a scene kind and the screen it must request, for example kind 1 and screen 12.
    const std::pair<int, int> kinds[] = {{0, 8}, {1, 12}, {2, 9}};
    for (const auto& [kind, screen] : kinds) {
        app().setSceneKind(kind);
        app().startScene(L"harbour");
        EXPECT_EQ(app().getRequestedScreen(), screen) << kind;
        // The campaign's level stays the profile's.
        EXPECT_NE(app().getCurrentLevel(), nullptr);
    }
}

TEST_F(Adventure, LosingOnTheMapDoesNothingAndElsewhereGivesTheLevelBack) {
    start();
    newPlayer();
    kaPlayerProfile& p = profile();
    p.setLevelScore(300);
    // Two of the five locks belong to the current level. Losing it takes them off the total, 5 - 2
    // = 3, and sets the level's own count to zero.
    p.locks = 5;
    p.levellocks = 2;
    p.pickedobjectslevels = 4;
    p.perfectsearch = 2;
    p.isminigame = true;
    p.setSceneItems(L"harbour", {L"Gull Feather:1"}, false);
    p.lockSlots[0][L"harbour"] = L"lock1";
    p.lockSlots[1][L"bakery"] = L"lock2";
    // The first loss happens on the map, page 2, where the values set above must survive
    // untouched.
    const int screen = app().getRequestedScreen();
    app().onGameLost();
    EXPECT_EQ(p.levelscore, 300);
    EXPECT_EQ(p.locks, 5);
    EXPECT_EQ(app().getRequestedScreen(), screen);
    EXPECT_FALSE(app().isSkippingListSave());

    // Lost in the scene: its list is not kept for the next visit.
    app().setSceneKind(3);
    // With kind 3 this names the scene without requesting a screen, and the page is then switched
    // by hand. The loss needs the name to know whose list and lock to drop.
    app().startScene(L"harbour");
    app().switchPage(3);
    // The running score differs from the level score of 300, so both are seen to be reset.
    app().getScore()->setScore(120);
    app().onGameLost();
    EXPECT_EQ(app().getScore()->getScore(), 0);
    EXPECT_EQ(p.levelscore, 0);
    EXPECT_EQ(p.perfectsearch, 0);
    EXPECT_EQ(p.locks, 3);
    EXPECT_EQ(p.levellocks, 0);
    EXPECT_EQ(p.pickedobjectslevels, 0);
    EXPECT_FALSE(p.isminigame);
    EXPECT_FALSE(p.isSceneVisited(L"harbour", false));
    EXPECT_FALSE(p.isLockPicked(0, L"harbour"));
    EXPECT_TRUE(p.isLockPicked(1, L"bakery"));  // another level's lock stays
    // The panel's text must follow the profile: its first number is the three locks that remain.
    EXPECT_EQ(app().getPda()->getLabel(kaPda::kLocksPickedData)->getCaption(), L"3/50");
    EXPECT_EQ(app().getRequestedScreen(), 7);
    // No frame has run since the loss, so the page is switched within the call itself.
    EXPECT_EQ(app().getPage(), 2);
    EXPECT_EQ(app().getMap()->getPageButtons().size(), 1u);
}

TEST_F(Adventure, TheMissionsEndPreparesTheOtherGameSetAndSavesTheScore) {
    start();
    newPlayer();
    kaPlayerProfile& p = profile();
    struct Round {
        int levelsBefore, levelsAfter;
        bool first;  // the first finished campaign: no question before the next
    };
    // Set 1 leads to set 2, and 2 leads back to 1. The 3 lies outside the two sets and also ends
    // at 1. Only the first round counts as the first finished campaign.
    const Round rounds[] = {{1, 2, true}, {2, 1, false}, {3, 1, false}};
    int played = 0;
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.levelsBefore);
        p.levels = r.levelsBefore;
        // Level, puzzle and score start away from their reset values, so each check after the
        // dialog proves a real change in every round.
        p.level = 4;
        p.isfinalpuzzle = true;
        p.finalpuzzle = 2;
        p.setScore(1000);
        app().switchPage(17);
        app().getScore()->setScore(500);
        app().showEndMission();
        game_->settle();
        ASSERT_TRUE(game_->isOpen(L"endMissionDlg"));
        EXPECT_EQ(dynamic_cast<xuiLabel*>(findNode(L"endmissionplayername", kNodeLabel, app().getMainDocument()))
                      ->getCaption(),
                  L"Ann");
        app().onMissionDialogDone();
        EXPECT_FALSE(game_->isOpen(L"endMissionDlg"));
        EXPECT_EQ(app().getRequestedScreen(), 6);
        EXPECT_EQ(p.levels, r.levelsAfter);
        // The profile is kept between rounds, so this count runs 1, 2, 3 while the other values
        // start over.
        EXPECT_EQ(p.gamesplayed, ++played);
        EXPECT_EQ(p.level, 1);
        EXPECT_EQ(p.score, 0);
        EXPECT_EQ(p.levelscore, 0);
        EXPECT_EQ(p.finalpuzzle, 0);
        EXPECT_FALSE(p.isfinalpuzzle);
        EXPECT_TRUE(p.isgamerestarted);
        EXPECT_TRUE(p.isunlimitedsafunlocked);
        EXPECT_TRUE(p.isunlimitedbonusunlocked);
        EXPECT_EQ(p.isfirsttimerestartgame, r.first);
        EXPECT_EQ(app().isRestartConfirmed(), r.first);
        EXPECT_EQ(app().getScore()->getScore(), 0);
        game_->game().runUntil([this] { return app().getPage() == 1 && !app().hasEffect(); }, 200, "the main menu");
        // The dialog is closed before the next round, which reuses the same running game.
        app().hideDialog(app().getDialog(L"firstTimeRestartGameDlg"), 0.0f);
        game_->settle();
    }
    // The high scores keep the finished campaign: 1000 before plus 500 in it.
    const std::string scores = testing_support::readFile(dataFile("highscore.mse"));
    EXPECT_NE(scores.find("name=\"Ann\""), std::string::npos) << scores;
    EXPECT_NE(scores.find("score=\"1500\""), std::string::npos) << scores;
}

TEST_F(Adventure, TheMissionDialogsCloseOnlyWhereTheyBelong) {
    start();
    // The letter closed on the map: nothing.
    app().switchPage(2);
    const int screen = app().getRequestedScreen();
    app().onMissionDialogDone();
    EXPECT_EQ(app().getRequestedScreen(), screen);
    // The end of the mission without a player still leads to the main menu.
    app().switchPage(17);
    // The dialog is opened directly, since this test creates no player to finish a mission with.
    app().showDialog(app().getDialog(L"endMissionDlg"), 2, 0.0f);
    game_->settle();
    app().onMissionDialogDone();
    EXPECT_FALSE(game_->isOpen(L"endMissionDlg"));
    EXPECT_EQ(app().getRequestedScreen(), 6);
}

TEST_F(Adventure, TheUnlimitedCatalogueShowsNineLocationsInThreePages) {
    SampleArchiveCopy archive([](const TempDir& content) {
        testing_support::writeFile(content.file("unlimited.xui"), unlimitedCatalogue(9));
    });
    start(archive.pairDir());
    newPlayer();
    kaPlayerProfile& p = profile();
    p.playingUnlimited = true;
    p.unlimitedmode = 0;
    // A stored count wins over the catalogue's: the market keeps 1 instead of 3, while locations
    // without an entry get the catalogue's number.
    p.setsInLocationsText[0] = L"market:1";
    app().loadLevels(false);
    ASSERT_NE(app().getLevels(), nullptr);
    EXPECT_TRUE(app().isUnlimitedLevelSet());
    EXPECT_EQ(app().getCurrentLevel(), nullptr);
    // The profile's key carries the prefix unlimited_, while the map finds its button by the bare
    // location name.
    EXPECT_EQ(p.getSetsInLocation(0, L"unlimited_workshop"), 12);
    // Seven locations with 3 sets, the workshop with 12 and the market with its stored 1 make 34.
    EXPECT_EQ(p.pickedobjectsunlimited, 7 * 3 + 12 + 1);
    kaMap& map = *app().getMap();
    EXPECT_EQ(map.getVisibleScenes().size(), 9u);
    EXPECT_EQ(map.getPageCount(), 3);
    EXPECT_EQ(map.findSceneButton(L"market")->getCount(), 1);
    EXPECT_EQ(findNode(L"map_3icons", kNodeContainer, &map)->getFlags(), kNodeAllFlags);
    kaAllButton* left = map.getLeftArrow();
    kaAllButton* right = map.getRightArrow();
    ASSERT_TRUE(left != nullptr && right != nullptr);
    EXPECT_EQ(left->getState(), kButtonDisabled);
    EXPECT_EQ(right->getState(), kButtonNormal);
    // Pages count from 0, so two steps right from the first reach index 2, the last of three,
    // where the right arrow turns off.
    app().onButton(L"unlimitedMapArrowRight");
    app().onButton(L"unlimitedMapArrowRight");
    EXPECT_EQ(map.getPageIndex(), 2);
    EXPECT_EQ(right->getState(), kButtonDisabled);
    app().onButton(L"unlimitedMapArrowLeft");
    EXPECT_EQ(map.getPageIndex(), 1);
    EXPECT_EQ(left->getState(), kButtonNormal);
    EXPECT_EQ(right->getState(), kButtonNormal);

    // A scene starts at its location; a name that is no location leaves no level.
    app().startScene(L"attic");
    ASSERT_NE(app().getCurrentLevel(), nullptr);
    EXPECT_EQ(app().getCurrentLevel()->location, L"attic");
    app().startScene(L"nowhere");
    EXPECT_EQ(app().getCurrentLevel(), nullptr);

    // A random location under a fixed seed: the same one each time.
    std::wstring picked[2];
    for (std::wstring& name : picked) {
        // Seeding inside the loop restarts the sequence before each pick; seeded once, the second
        // pick would draw the next number instead.
        seedGameRandom(7);
        app().pickRandomLocation();
        name = app().getSceneName();
    }
    EXPECT_EQ(picked[0], picked[1]);
    // Two equal names could also come from a pick that changed nothing, so the name must be found
    // in the catalogue too.
    EXPECT_NE(app().getLevels()->findByLocation(picked[0]), nullptr);
}

TEST_F(Adventure, MissingEmptyOrShortCataloguesLeaveTheGameOnTheMainMenu) {
    // The first set is removed, the second holds a single level and the unlimited catalogue is
    // empty: one archive covers all three cases.
    SampleArchiveCopy archive([](const TempDir& content) {
        std::filesystem::remove(content.file("levels1.xui"));
        testing_support::writeFile(content.file("levels2.xui"),
                                   "<xui><ka:levels mode=\"seekfind\"><ka:level scenes=\"harbour\" mapbg=\"1\"/>"
                                   "</ka:levels></xui>\n");
        testing_support::writeFile(content.file("unlimited.xui"), unlimitedCatalogue(0));
    });
    start(archive.pairDir());
    newPlayer(false);  // no level 1: the new player stays on the main menu
    ASSERT_NE(app().getCurrentProfile(), nullptr);
    kaPlayerProfile& p = profile();
    EXPECT_EQ(app().getLevels(), nullptr);
    EXPECT_EQ(app().getPage(), 1);

    // A level the catalogue doesn't have, and a game set outside the two.
    p.levels = 2;
    p.isfirsttimemap = false;
    // The second set has only level 1, so 2 lies past its end, and 0 and -3 lie before its start.
    // The catalogue still loads, but no level becomes current.
    for (int level : {2, 0, -3}) {
        p.level = level;
        app().startAdventure();
        EXPECT_NE(app().getLevels(), nullptr) << level;
        EXPECT_EQ(app().getCurrentLevel(), nullptr) << level;
        EXPECT_EQ(app().getScore()->getPerfectThreshold(), 10) << level;
    }
    p.levels = 7;  // reads as the first set, which is missing
    p.level = 1;
    app().startAdventure();
    // The second set loaded in the loop above must not stay behind when the requested one is
    // missing.
    EXPECT_EQ(app().getLevels(), nullptr);
    game_->settle();
    EXPECT_EQ(app().getPage(), 1);

    // An empty unlimited catalogue has no location to pick.
    p.playingUnlimited = true;
    app().loadLevels(false);
    ASSERT_NE(app().getLevels(), nullptr);
    // Gives the scene a known name first, so the pick that finds nothing can be seen to leave it
    // alone.
    app().startScene(L"harbour");
    app().pickRandomLocation();
    EXPECT_EQ(app().getSceneName(), L"harbour");
    EXPECT_TRUE(app().getMap()->getVisibleScenes().empty());
}

}  // namespace
}  // namespace lum::campaign_test
