// Match-one on the sample archive's levels through the real application: a
// bot plays each level to its win at 40 ms frames, checking the wanted
// tiles' rules on the way; a miss; clicks while the game is busy; and the
// page left mid-animation and shown again.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "match_one_page.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "application/kaLevel.h"
#include "application/kaPlayerProfile.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum::match_one_test {
namespace {

// The tests drive the page by the game's state: they click while it is in kPlay and step frames
// while it fades or shifts. One suite plays both sample levels from entry to win and checks each
// match on the way. The round tests start on the market level already in play and look at single
// events, such as a miss, an ignored click or leaving the page. The last two fixtures enter
// differently, with a profile on its first visit and through a prepared player's adventure button.
// The cap of 6000 frames is 240 seconds of game time.
constexpr int kFrameCap = 6000;
// Both sample levels have this many board tiles. The count also tells the play loop when the last
// tile has been unlocked.
constexpr int kTiles = 12;

// The wanted tiles' names, for seeing which one a match refilled.
std::map<kaMatchOneGameTile*, std::wstring> wantedNames(const std::vector<kaMatchOneGameTile*>& targets) {
    // Keyed by the tile, because a wanted tile stays while its item is replaced. A tile without an
    // item is entered with an empty name, so that a later lookup by at() finds it.
    std::map<kaMatchOneGameTile*, std::wstring> out;
    for (kaMatchOneGameTile* target : targets) out[target] = target->getItem() ? target->getItem()->getName() : L"";
    return out;
}

struct Level {
    const wchar_t* file;
    const wchar_t* scene;
};

class MatchOnePlay : public MatchOnePage, public ::testing::WithParamInterface<Level> {
protected:
    // Only opens the application. The test enters the level itself, after it has set the score.
    void SetUp() override { open(); }

    // No two wanted tiles show one item, and at most one shows a wildcard.
    void expectWantedTilesDiffer() {
        std::set<std::wstring> names;
        int wildcards = 0;
        for (kaMatchOneGameTile* target : targets()) {
            ASSERT_NE(target->getItem(), nullptr) << state();
            EXPECT_TRUE(names.insert(nameOn(target)).second) << "two wanted tiles alike: " << state();
            // Counted apart from the names, since two different wildcards would have different
            // names and pass the check above.
            wildcards += target->getItem()->isWildcard() ? 1 : 0;
        }
        EXPECT_LE(wildcards, 1) << state();
    }
};

TEST_P(MatchOnePlay, ABotPlaysTheLevelToItsWinUnderTheRulesOfTheWantedTiles) {
    const int scoreBefore = 1000;
    // Set before the level is entered, so the comparison at the end covers the whole game.
    app().getScore()->setScore(scoreBefore);
    enter(GetParam().file, GetParam().scene);
    ASSERT_EQ(boardTiles().size(), static_cast<size_t>(kTiles));
    ASSERT_EQ(targets().size(), 3u);
    ASSERT_TRUE(reachPlay());
    // The drop-in has put a different item, shown, on every tile.
    std::set<std::wstring> onBoard;
    for (kaMatchOneGameTile* tile : boardTiles()) {
        ASSERT_NE(tile->getItem(), nullptr);
        EXPECT_TRUE(tile->getItem()->isShown());
        onBoard.insert(nameOn(tile));
    }
    // Twelve different names on twelve tiles mean that no item was drawn twice.
    EXPECT_EQ(onBoard.size(), static_cast<size_t>(kTiles));

    kaMatchOneGameTile* firstTile = boardTiles().front();
    // A point 62 pixels across and 32 down from the tile's corner, read while the tile is still
    // locked. It is read again after the win to see that the tile has gone.
    const Point rim{firstTile->getRect(true).x + 62, firstTile->getRect(true).y + 32};
    const uint32_t lockedRim = game().pixel(rim.x, rim.y);
    bool rematched = false;
    int frames = 0;
    int lastUnlockFrame = -1;
    while (!won()) {
        ASSERT_LT(frames, kFrameCap) << "no win: " << state() << "\n" << game().describe();
        // Called on each pass, busy or not, because won() reports only a win that the bot has
        // noted.
        noteWin();
        if (matchOne()->getState() != kaMatchOneGame::kPlay) {
            game().step();
            ++frames;
            continue;
        }
        // The rules are checked only with the game in play, after a refill has settled.
        expectWantedTilesDiffer();
        // Once, a wanted item that stands on an unlocked tile is matched again.
        kaMatchOneGameTile* tile = rematched ? nullptr : wantedTileUnlocked(true);
        // wantedTileUnlocked(true) gives null while no wanted item stands on an unlocked tile, and
        // then the normal choice applies. The rematch is tried on each pass until it has happened
        // once.
        if (tile == nullptr) tile = wantedTile();
        ASSERT_NE(tile, nullptr) << "nothing wanted on the board: " << state();
        const bool wasUnlocked = tile->isUnlocked();
        // These values are taken before the click, since the match changes the count, the effects,
        // the score and a wanted tile at once.
        const int unlocked = matchOne()->getUnlockedCount();
        const size_t clones = matchOne()->getClones().size();
        const int score = app().getScore()->getScore();
        const auto before = wantedNames(targets());
        clickTile(tile);
        // A click runs frames of its own. They are counted here so that the cap and the delay
        // measured after the last unlock stay right.
        frames += testing_support::GameHarness::kClickFrames;
        EXPECT_GT(app().getScore()->getScore(), score) << "a match scores";
        if (wasUnlocked) {
            rematched = true;
            EXPECT_EQ(matchOne()->getUnlockedCount(), unlocked) << "an unlocked tile stays counted once";
            EXPECT_EQ(matchOne()->getClones().size(), clones) << "and shows no second unlock effect";
        } else {
            EXPECT_EQ(matchOne()->getUnlockedCount(), unlocked + 1);
            EXPECT_TRUE(tile->isUnlocked());
            // Only the twelfth unlock sets this, so it marks the frame from which the wait for the
            // win is measured.
            if (matchOne()->getUnlockedCount() == kTiles) lastUnlockFrame = frames;
        }
        // The refilled wanted tile offers no wildcard once three tiles or fewer are left locked.
        for (kaMatchOneGameTile* target : targets()) {
            // A changed name marks the refilled tile. With 9 of 12 tiles unlocked 3 are locked and
            // the rule applies; with 8 unlocked 4 are locked and a wildcard is still allowed. The
            // full board is left out because nothing is left to match.
            if (nameOn(target) != before.at(target) && lockedCount() <= 3 && matchOne()->getUnlockedCount() < kTiles) {
                EXPECT_FALSE(target->getItem()->isWildcard()) << state();
            }
        }
    }
    EXPECT_TRUE(rematched) << "the bot never met a wanted item on an unlocked tile";
    EXPECT_EQ(lockedCount(), 0);
    EXPECT_TRUE(matchOne()->getClones().empty()) << "every unlock effect has finished and gone";
    // 1.5 s after the last unlock at the earliest.
    ASSERT_GE(lastUnlockFrame, 0);
    // At 40 ms a frame this needs at least 38 frames: 37 make 1480 ms and 38 make 1520 ms.
    EXPECT_GE((frames - lastUnlockFrame) * static_cast<int>(testing_support::GameHarness::kFrameMs), 1500);
    EXPECT_GT(app().getScore()->getScore(), scoreBefore);
    // The board's tiles are no longer drawn, and the stall picture shows through.
    game().step();
    EXPECT_NE(game().pixel(rim.x, rim.y), lockedRim);
    ASSERT_NE(matchOne()->getOverlay(), nullptr);
    EXPECT_NEAR(matchOne()->getOverlay()->getAlpha(), 0.95f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, MatchOnePlay,
                         ::testing::Values(Level{L"m1_market.mog", L"market"}, Level{L"m1_bakery.mog", L"bakery"}),
                         [](const auto& info) {
                             // The name comes from the first letter of the scene, and every scene
                             // that does not start with m is called Bakery. Names must be unique
                             // within a suite, so a third level needs a case of its own here.
                             return std::string(info.param.scene[0] == L'm' ? "Market" : "Bakery");
                         });

class MatchOneRound : public MatchOnePage {
protected:
    void SetUp() override {
        open();
        enter(L"m1_market.mog", L"market");
        ASSERT_TRUE(reachPlay());
    }
    // Matches wildcards away until no wanted tile shows one, so a miss is possible.
    void dismissWildcards() {
        // The draws are random, so a refill may bring another wildcard; the limit of 20 keeps the
        // loop from running on. Each match has to come back to play before the next click counts.
        for (int i = 0; i < 20 && targetShowsWildcard(); ++i) {
            clickTile(wantedTile());
            reachPlay(200);
        }
        ASSERT_FALSE(targetShowsWildcard());
    }
};

TEST_F(MatchOneRound, AMissShowsTheNoMatchPictureAtTheTileCostsPointsAndHoldsClicksUntilItFades) {
    // Has to come first: while a wildcard is wanted no tile counts as unwanted, and unwantedTile()
    // gives null.
    dismissWildcards();
    kaMatchOneGameTile* tile = unwantedTile();
    ASSERT_NE(tile, nullptr) << state();
    // Set only now, because the matches that dismissed the wildcards have scored as well.
    app().getScore()->setScore(1000);
    clickTile(tile);
    EXPECT_EQ(matchOne()->getState(), kaMatchOneGame::kNoMatchShown);
    EXPECT_EQ(app().getScore()->getScore(), 1000 - app().getScore()->getConstant(ScoreConstant::MatchOneNoMatch));
    EXPECT_FALSE(tile->isUnlocked());
    auto* noMatch = static_cast<xuiControl*>(findNode(L"image_matchone_nomatch", kNodeImage, matchOne()));
    ASSERT_NE(noMatch, nullptr);
    // The picture is moved to the clicked tile, so their corners must agree.
    EXPECT_EQ(noMatch->getRect(true).x, tile->getRect(true).x);
    EXPECT_EQ(noMatch->getRect(true).y, tile->getRect(true).y);

    // A match while the picture shows is ignored.
    kaMatchOneGameTile* wanted = wantedTile();
    ASSERT_NE(wanted, nullptr);
    clickTile(wanted);
    EXPECT_FALSE(wanted->isUnlocked());
    EXPECT_EQ(matchOne()->getUnlockedCount(), 0);
    // Forty frames, or 1.6 seconds, are enough for the picture to fade. The same tile that was
    // refused before is then accepted, which shows that only the picture held it back.
    ASSERT_TRUE(reachPlay(40));
    clickTile(wanted);
    EXPECT_TRUE(wanted->isUnlocked());
}

TEST_F(MatchOneRound, AClickWhileTheColumnShiftsIsIgnoredAndAWildcardYieldsToAWantedItemOfTheSameName) {
    kaMatchOneGameTile* first = wantedTile();
    ASSERT_NE(first, nullptr);
    const std::wstring name = nameOn(first);
    // The match goes to the wanted tile of that name even when a wildcard is wanted too.
    kaMatchOneGameTile* named = nullptr;
    // Stays null if no wanted tile has that name and the match was due to a wildcard. The check of
    // the other wanted tiles is then skipped.
    for (kaMatchOneGameTile* target : targets()) {
        if (nameOn(target) == name) named = target;
    }
    const auto before = wantedNames(targets());
    clickTile(first);
    EXPECT_EQ(matchOne()->getState(), kaMatchOneGame::kMatchedFading);
    for (kaMatchOneGameTile* target : targets()) {
        if (named != nullptr && target != named) {
            EXPECT_EQ(nameOn(target), before.at(target)) << "only the match refills";
        }
    }
    kaMatchOneGameTile* second = wantedTile();
    ASSERT_NE(second, nullptr);
    // The first tile is unlocked already, so a click on it could not show whether the click was
    // ignored.
    ASSERT_NE(second, first);
    // The click has to fall in the shift itself, which follows the fading, so the test waits for
    // that state.
    game().runUntil([&] { return matchOne()->getState() == kaMatchOneGame::kColumnShifting; }, 40, "the shift");
    clickTile(second);
    EXPECT_FALSE(second->isUnlocked());
    EXPECT_EQ(matchOne()->getUnlockedCount(), 1);
}

TEST_F(MatchOneRound, LeavingThePageMidAnimationAndShowingItAgainStartsTheBoardAfresh) {
    clickTile(wantedTile());
    ASSERT_EQ(matchOne()->getClones().size(), 1u) << "an unlock effect is playing";
    xuiNode* clone = matchOne()->getClones().front();
    xuiContainer* layer = static_cast<xuiContainer*>(clone->getParent());
    // Counted with the clone still in place. After the page change only the layer is used, since
    // the clone is expected to be gone.
    const int layerChildren = layer->getChildCount();
    // Goes by way of the map page, which unloads nothing, so the same board has to reset itself.
    // The main menu further down tests the other way, where the level is unloaded and loaded
    // again.
    leaveAndComeBack();
    EXPECT_EQ(layer->getChildCount(), layerChildren - 1) << "the clone left the page";
    EXPECT_TRUE(matchOne()->getClones().empty());
    EXPECT_EQ(matchOne()->getUnlockedCount(), 0);
    EXPECT_EQ(lockedCount(), kTiles);
    // Each of the twelve tiles has one shown item again, with none left over from the round that
    // was cut short.
    EXPECT_EQ(matchOne()->getShownItems().size(), static_cast<size_t>(kTiles));
    EXPECT_EQ(targets().size(), 3u);
    EXPECT_EQ(childrenOf<kaMatchOneGameItem>(matchOne()->getTargetTiles()).size(), 3u) << "three copies, not six";
    ASSERT_TRUE(reachPlay());

    // Unloaded in the middle of a match by a page that shows no mini-game,
    // loaded and shown again.
    clickTile(wantedTile());
    app().switchPage(kMainMenuPage);
    EXPECT_EQ(matchOne()->getBoard(), nullptr);
    EXPECT_NE(findNode(L"m1_placeholder", kKindMatchOneBoard, matchOne()), nullptr) << "the placeholder is back";
    // A few frames without a level, to see that the game can run on its placeholder before the
    // next load.
    game().step(5);
    enter(L"m1_market.mog", L"market");
    ASSERT_TRUE(reachPlay());
    clickTile(wantedTile());
    EXPECT_EQ(matchOne()->getUnlockedCount(), 1);
}

TEST_F(MatchOneRound, TwentyLoadsAndUnloadsKeepTheLiveSurfaceCount) {
    // The helper goes to the main menu before its first count, so the level loaded by SetUp is not
    // part of it. Alternating the two levels makes each load replace different pictures, and the
    // match leaves the round in mid-animation when it is unloaded.
    expectRoundsKeepTheSurfaceCount([this](int round) {
        if (round % 2 == 0) {
            enter(L"m1_market.mog", L"market");
        } else {
            enter(L"m1_bakery.mog", L"bakery");
        }
        ASSERT_TRUE(reachPlay());
        clickTile(wantedTile());
    });
}

class MatchOneFirstVisit : public MatchOnePage {
protected:
    void SetUp() override {
        open();
        // Set before the level is entered, since entering is what decides whether the help opens.
        app().setCurrentProfile(&profile_);
    }
    void TearDown() override {
        // The profile is a member of this fixture and is destroyed before the application, which
        // belongs to the base class. Taking it out first keeps the application from holding a
        // pointer to a destroyed profile.
        app().setCurrentProfile(nullptr);
        MatchOnePage::TearDown();
    }
    kaPlayerProfile profile_;
};

TEST_F(MatchOneFirstVisit, OpensTheHelpOverAFrozenPageAndItsOkButtonLetsThePlayBegin) {
    ASSERT_TRUE(profile_.isfirsttimematchonegame);
    enter(L"m1_market.mog", L"market");
    kaLeaveDialog* help = app().getDialog(L"howToPlayMatchOneGameDlg");
    ASSERT_NE(help, nullptr);
    // An open dialog is not enough: the click on its button needs the input unblocked as well.
    ASSERT_TRUE(game().runUntil([&] { return help->isOpen() && !app().isInputBlocked(); }, 100, "the help"));
    // The first visit is used up as soon as the help opens, not when the player closes it.
    EXPECT_FALSE(profile_.isfirsttimematchonegame);
    EXPECT_FALSE(matchOne()->hasFlags(kNodeEvents)) << "the page waits under the help";
    ASSERT_TRUE(game().click(L"howToPlayMatchOneGameOkBtn"));
    ASSERT_TRUE(
        game().runUntil([&] { return !help->isOpen() && matchOne()->hasFlags(kNodeEvents); }, 100, "the help closed"));
    ASSERT_TRUE(reachPlay());
    clickTile(wantedTile());
    EXPECT_EQ(matchOne()->getUnlockedCount(), 1);
    // The next visit goes straight to the game.
    app().switchPage(kMainMenuPage);
    enter(L"m1_market.mog", L"market");
    EXPECT_FALSE(help->isOpen());
    EXPECT_TRUE(matchOne()->hasFlags(kNodeEvents));
}

// Has no SetUp because openAsPlayer() brings its own game, which game() and the bot then use in
// place of the plain one.
class MatchOneAdventure : public MatchOnePage {};

TEST_F(MatchOneAdventure, APreparedPlayerGoesOnWithLevelTwosMatchOneAndItsWinBringsTheClue) {
    openAsPlayer("level2_minigame");
    continueAdventure(kPage, L"howToPlayMatchOneGameOkBtn");
    ASSERT_NE(app().getCurrentLevel(), nullptr);
    // Shows that the adventure button chose the level's own file, as the test never names one to
    // load.
    EXPECT_EQ(app().getCurrentLevel()->minigame, L"m1_market.mog");
    ASSERT_NE(matchOne()->getOverlay(), nullptr);
    EXPECT_EQ(matchOne()->getOverlay()->getName(), L"matchone_market");
    ASSERT_TRUE(reachPlay());
    ASSERT_TRUE(playToWin(6000)) << state();
    // The win is followed by the clue dialog within 200 frames, which is 8 seconds of game time.
    EXPECT_TRUE(game().runUntil([&] { return isOpen(L"clueFoundDlg"); }, 200, "the clue"));
}

}  // namespace
}  // namespace lum::match_one_test
