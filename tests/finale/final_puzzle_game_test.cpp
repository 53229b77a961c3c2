// The finale on the real application and the real sample archive: the final
// silhouette puzzle played by a bot to its dialog, its button on to the final
// puzzle, stage 2 placed by drags, stage 3 set by clicks, to the mission end's
// dialog; a saved game resumed at stage 3; and the pages left while an object
// is carried and entered again. And the campaign's own way there: a prepared
// player at the last level, from the main menu through the mission end back to
// it, with what the data folder holds afterwards.
#include <gtest/gtest.h>

#include <string>

#include "application/kaApplication.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "controls/xuiCursor.h"
#include "finale_bot.h"
#include "game_harness.h"
#include "player_game.h"
#include "test_support.h"
#include "minigames/finalpuzzle/kaFinalPuzzle.h"
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"
#include "minigames/finalpuzzle/kaFinalPuzzleScrollItemBox.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzle.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaLeaveDialog.h"

namespace lum::finale_test {
namespace {

using testing_support::GameHarness;
using Object = kaFinalPuzzleObject;

constexpr int kFinalPuzzlePage = 17;
constexpr int kFinalSilhouettePage = 18;

Point centre(xuiControl* control) {
    const Rect r = control->getRect(true);
    return Point{r.x + r.w / 2, r.y + r.h / 2};
}

// The harness on a data folder of its own, holding the prepared player of
// tests/fixtures/profiles/<prepared> when one is named.
class FinaleSteps : public ::testing::Test {
protected:
    explicit FinaleSteps(const char* prepared) : harness_(start(home, prepared)), game(*harness_) {}
    static std::unique_ptr<GameHarness> start(const testing_support::TempDir& home, const char* prepared) {
        if (prepared != nullptr) players_test::preparePlayer(home.path(), prepared);
        return std::make_unique<GameHarness>(GameHarness::sampleArchive(), home.path(), std::chrono::seconds(240));
    }

    kaApplication& app() { return game.app(); }
    kaFinalSilhouettePuzzle* silhouette() { return app().getFinalSilhouettePuzzle(); }
    kaFinalPuzzle* puzzle() { return app().getFinalPuzzle(); }
    bool dialogOpen(const wchar_t* id) { return bot.dialogOpen(id); }
    void waitForPage(int page, const wchar_t* help, const wchar_t* helpButton) {
        bot.waitForPage(page, help, helpButton);
    }
    void clickWhenOpen(const wchar_t* dialog, const wchar_t* button) { bot.clickWhenOpen(dialog, button); }
    void playSilhouette() { bot.playSilhouette(); }
    void playStage2() { bot.playStage2(); }
    void playStage3() { bot.playStage3(); }
    void reachEndMission() { bot.reachEndMission(); }

    testing_support::TempDir home;
    std::unique_ptr<GameHarness> harness_;
    GameHarness& game;
    testing_support::FinaleBot bot{game};
};

// The final puzzles loaded straight onto a player of the test's own.
class FinaleGame : public FinaleSteps {
protected:
    FinaleGame() : FinaleSteps(nullptr) {}
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        app().loadResources();
        ASSERT_NE(app().getMainDocument(), nullptr);
        profile.username = L"Tamsin";
        profile.isfinalpuzzle = true;
        app().setCurrentProfile(&profile);
    }
    void TearDown() override { app().setCurrentProfile(nullptr); }

    kaPlayerProfile profile;
};

TEST_F(FinaleGame, FromTheSilhouettesThroughBothStagesToTheMissionEnd) {
    profile.finalpuzzle = 0;
    app().loadFinalSilhouettePuzzle(L"finalsilhouettepuzzle.msl");
    app().changeScreen(23);
    waitForPage(kFinalSilhouettePage, L"howToPlayFinalPuzzleDlg1", L"howToPlayFinalPuzzle1OkBtn");
    ASSERT_NE(silhouette()->getItemBox(), nullptr);
    EXPECT_EQ(silhouette()->getItemBox()->getChildCount(), 8);
    playSilhouette();
    clickWhenOpen(L"finalPuzzleCompleteStage1Dlg", L"finalPuzzleCompleteStage1Btn");
    EXPECT_EQ(profile.finalpuzzle, 1);

    waitForPage(kFinalPuzzlePage, L"howToPlayFinalPuzzleDlg2", L"howToPlayFinalPuzzle2OkBtn");
    ASSERT_EQ(puzzle()->getStage(), kaFinalPuzzle::kStage2);
    EXPECT_EQ(puzzle()->getItemBox()->getChildCount(), 8);
    // The silhouettes' level has left its page.
    EXPECT_EQ(app().getFinalSilhouetteDocument(), nullptr);
    playStage2();
    clickWhenOpen(L"finalPuzzleCompleteStage2Dlg", L"finalPuzzleCompleteStage2Btn");
    EXPECT_EQ(profile.finalpuzzle, 2);

    ASSERT_TRUE(game.runUntil([&] { return puzzle()->getStage() == kaFinalPuzzle::kStage3; }, 400, "stage 3"));
    waitForPage(kFinalPuzzlePage, L"howToPlayFinalPuzzleDlg3", L"howToPlayFinalPuzzle3OkBtn");
    kaScore* score = puzzle()->getScorekeeper();
    ASSERT_NE(score, nullptr);
    const int before = score->getScore();
    playStage3();
    reachEndMission();
    EXPECT_EQ(score->getScore(), before + score->getConstant(ScoreConstant::FinalePuzzle));
}

TEST_F(FinaleGame, ASavedGameResumesAtStage3AndReachesTheEnd) {
    profile.finalpuzzle = 2;
    app().loadFinalPuzzle(L"finalpuzzle.msl");
    app().changeScreen(22);
    waitForPage(kFinalPuzzlePage, L"howToPlayFinalPuzzleDlg3", L"howToPlayFinalPuzzle3OkBtn");
    ASSERT_EQ(puzzle()->getStage(), kaFinalPuzzle::kStage3);
    EXPECT_EQ(puzzle()->getItemBox()->getOwner(), puzzle());
    playStage3();
    reachEndMission();
}

TEST_F(FinaleGame, LeavingThePagesWhileCarryingAndComingBack) {
    profile.finalpuzzle = 0;
    app().loadFinalSilhouettePuzzle(L"finalsilhouettepuzzle.msl");
    app().switchPage(kFinalSilhouettePage);
    game.step(30);
    kaFinalPuzzleScrollItemBox* box = silhouette()->getItemBox();
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->getVisible().empty());
    Object* carried = box->getVisible().front();
    const Point from = centre(carried);
    // Over an object in play the hand, over the hangar the arrow.
    game.move(from.x, from.y);
    game.step(2);
    ASSERT_NE(app().getCursor(), nullptr);
    EXPECT_EQ(app().getCursor()->getShapeName(), L"hand");
    game.move(400, 60);
    game.step(2);
    EXPECT_EQ(app().getCursor()->getShapeName(), L"arrow");
    // Drawn over the heads-up display's tray: the screen shows the object's own picture there.
    Object* neighbour = box->getVisible()[1];
    const Rect r = neighbour->getRect(true);
    const Point mid = centre(neighbour);
    ASSERT_NE(neighbour->getTransformedCopy(), nullptr);
    EXPECT_EQ(game.pixel(mid.x, mid.y),
              GameHarness::pixelOf(neighbour->getTransformedCopy()->getSurface(), mid.x - r.x, mid.y - r.y));
    game.press(from.x, from.y);
    game.step();
    ASSERT_EQ(carried->getState(), Object::kHeld);
    // Away and back: the silhouettes load again over the carried object.
    app().switchPage(1);
    game.step(10);
    app().loadFinalSilhouettePuzzle(L"finalsilhouettepuzzle.msl");
    app().switchPage(kFinalSilhouettePage);
    game.step(30);
    EXPECT_EQ(silhouette()->getItemBox()->getChildCount(), 8);
    EXPECT_FALSE(silhouette()->getItemBox()->isBusy());

    profile.finalpuzzle = 1;
    app().loadFinalPuzzle(L"finalpuzzle.msl");
    app().switchPage(kFinalPuzzlePage);
    game.step(30);
    ASSERT_FALSE(puzzle()->getItemBox()->getVisible().empty());
    Object* part = puzzle()->getItemBox()->getVisible().front();
    const Point at = centre(part);
    game.press(at.x, at.y);
    game.step();
    ASSERT_EQ(part->getState(), Object::kHeld);
    game.move(300, 200);
    game.step(3);
    // The main menu takes the final puzzle's content out.
    app().switchPage(1);
    game.step(10);
    EXPECT_EQ(app().getFinalPuzzleDocument(), nullptr);
    EXPECT_TRUE(puzzle()->getItemBox()->getVisible().empty());
    app().loadFinalPuzzle(L"finalpuzzle.msl");
    app().switchPage(kFinalPuzzlePage);
    game.step(30);
    EXPECT_EQ(puzzle()->getItemBox()->getChildCount(), 8);
    game.move(400, 300);
    game.press(400, 520);
    game.step(5);
}

// A prepared player at the last level, its adventure started from the main
// menu; the mission end's button leads back there.
class FinaleCampaign : public FinaleSteps {
protected:
    explicit FinaleCampaign(const char* prepared) : FinaleSteps(prepared) {}
    kaPlayerProfile& player() { return *app().getCurrentProfile(); }
    std::string dataFile(const char* name) { return platform::toUtf8(app().userFolder()) + "/" + name; }
    bool onMainMenu() { return app().getPage() == 1 && !app().hasEffect(); }
    void startAdventure() {
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.runUntil([&] { return onMainMenu(); }, 1500, "the main menu after the splash screens"));
        ASSERT_NE(app().getCurrentProfile(), nullptr);
        ASSERT_EQ(player().username, L"Ann");
        ASSERT_TRUE(player().isfinalpuzzle);
        ASSERT_TRUE(game.click(L"mmadventure"));
    }
    // The mission end's button, and what it leaves in memory and on file:
    // the next game on the other catalogue from its first level, the
    // campaign's score in the high scores.
    void endTheMission() {
        ASSERT_NE(app().getScore(), nullptr);
        const int total = player().score + app().getScore()->getScore();
        clickWhenOpen(L"endMissionDlg", L"endmissiondlg");
        ASSERT_TRUE(game.runUntil([&] { return onMainMenu(); }, 400, "the main menu after the mission end"));
        EXPECT_FALSE(dialogOpen(L"endMissionDlg"));
        const kaPlayerProfile& p = player();
        EXPECT_EQ(p.levels, 2);
        EXPECT_EQ(p.level, 1);
        EXPECT_FALSE(p.isfinalpuzzle);
        EXPECT_EQ(p.finalpuzzle, 0);
        EXPECT_EQ(p.score, 0);
        EXPECT_EQ(p.levelscore, 0);
        EXPECT_EQ(p.gamesplayed, 1);
        EXPECT_TRUE(p.isgamerestarted);
        EXPECT_EQ(p.besttotalscore, total);

        const std::string save = testing_support::readFile(dataFile("save0.mse"));
        for (const char* field : {" levels=\"2\"", " level=\"1\"", " gamesplayed=\"1\"", " score=\"0\"",
                                  " isfinalpuzzle=\"false\"", " finalpuzzle=\"stage1\"", " isgamerestarted=\"true\""})
            EXPECT_NE(save.find(field), std::string::npos) << field << " not in\n" << save;
        // The player stays on the list, the default one, on the same file.
        const std::string players = testing_support::readFile(dataFile("players.mse"));
        EXPECT_NE(players.find("file=\"save0.mse\" name=\"Ann\""), std::string::npos) << players;
        EXPECT_NE(players.find("default=\"true\""), std::string::npos) << players;
        const std::string scores = testing_support::readFile(dataFile("highscore.mse"));
        const std::string row = "name=\"Ann\" score=\"" + std::to_string(total) + "\"";
        EXPECT_NE(scores.find(row), std::string::npos) << row << " not in\n" << scores;
    }
};

class FinaleFromTheLastLevel : public FinaleCampaign {
protected:
    FinaleFromTheLastLevel() : FinaleCampaign("final_stage1") {}
};

class FinaleResumedAtStage3 : public FinaleCampaign {
protected:
    FinaleResumedAtStage3() : FinaleCampaign("final_stage3") {}
};

TEST_F(FinaleFromTheLastLevel, TheAdventureRunsThroughTheFinalPuzzlesToTheMainMenu) {
    startAdventure();
    waitForPage(kFinalSilhouettePage, L"howToPlayFinalPuzzleDlg1", L"howToPlayFinalPuzzle1OkBtn");
    playSilhouette();
    clickWhenOpen(L"finalPuzzleCompleteStage1Dlg", L"finalPuzzleCompleteStage1Btn");
    waitForPage(kFinalPuzzlePage, L"howToPlayFinalPuzzleDlg2", L"howToPlayFinalPuzzle2OkBtn");
    ASSERT_EQ(puzzle()->getStage(), kaFinalPuzzle::kStage2);
    playStage2();
    clickWhenOpen(L"finalPuzzleCompleteStage2Dlg", L"finalPuzzleCompleteStage2Btn");
    ASSERT_TRUE(game.runUntil([&] { return puzzle()->getStage() == kaFinalPuzzle::kStage3; }, 400, "stage 3"));
    waitForPage(kFinalPuzzlePage, L"howToPlayFinalPuzzleDlg3", L"howToPlayFinalPuzzle3OkBtn");
    playStage3();
    reachEndMission();
    endTheMission();
}

TEST_F(FinaleResumedAtStage3, TheSavedGameReachesTheMainMenu) {
    startAdventure();
    waitForPage(kFinalPuzzlePage, L"howToPlayFinalPuzzleDlg3", L"howToPlayFinalPuzzle3OkBtn");
    ASSERT_EQ(puzzle()->getStage(), kaFinalPuzzle::kStage3);
    playStage3();
    reachEndMission();
    endTheMission();
}

}  // namespace
}  // namespace lum::finale_test
