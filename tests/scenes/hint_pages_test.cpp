// The heads-up panel's hint button on the mini-game pages of the real
// application: a press on it there points at something of that page's game
// and starts the recharge; the silhouette page's press only recharges, and
// on the tile swap and word search pages the panel keeps the button
// disabled, while its click routine still reaches the game.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../minigames/minigame_fixture.h"
#include "application/kaNodeKinds.h"
#include "minigames/place/kaPlaceGame.h"
#include "minigames/place/kaPlaceGameObject.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "minigames/spotdiff/kaSpotDiffObject.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/wordsearch/kaWordSearchGame.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaHint.h"
#include "widgets/kaLeaveDialog.h"

namespace lum::scenes_test {
namespace {

// The halves are whole numbers, so an odd size rounds down: x 10 with width 5 gives 12. Two
// rectangles laid round the same point can therefore differ by a pixel.
Point centreOf(const Rect& r) { return Point{r.x + r.w / 2, r.y + r.h / 2}; }

// Sizes play no part, as an effect need not be as large as what it points at: 41x41 at 100,100 and
// 60x60 at 90,90 both centre on 120,120. One pixel either way on both axes absorbs the rounding.
bool sameCentre(const Rect& a, const Rect& b) {
    const Point p = centreOf(a), q = centreOf(b);
    return std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1;
}

// Each test brings up one page, waits until it takes input, presses the button and then reads the
// state of that page's game. The application, the game harness, the profile and the match-three
// board come from the base fixture.
class HintPages : public minigames_test::MiniGameTest {
protected:
    // Searched for again on every call, starting at the root document. The cast gives null if the
    // node found is of another class.
    kaHint* hint() { return dynamic_cast<kaHint*>(findNode(L"hintbutton", kKindHintButton, &app().getRootDocument())); }
    // A press where the button is drawn, then a frame for its click.
    void pressHint() {
        // A failed ASSERT in a helper ends the helper and is recorded, but the calling test runs
        // on.
        ASSERT_NE(hint(), nullptr);
        ASSERT_TRUE(game.click(L"hintbutton"));
        game.step();
    }
    void waitForPage(int page, const char* what) {
        // The page number alone is not enough: input must be unblocked too, so that the press that
        // follows is not made during the change of screen.
        ASSERT_TRUE(game.runUntil([&] { return app().getPage() == page && !app().isInputBlocked(); }, 400, what));
    }
    // The hint effect of a picture game: shown, playing, centred on r.
    static void expectHintOn(const kaAnimationClones& animations, const Rect& r) {
        // The effect that plays is the template itself, so its own flags and rectangle can be read
        // without searching for a clone.
        kaEyeSpyAnimation* effect = animations.getTemplate(kaAnimationClones::kHint);
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->hasFlags(kNodeRender));
        EXPECT_FALSE(effect->isFinished());
        EXPECT_TRUE(sameCentre(effect->getRect(true), r));
    }
};

TEST_F(HintPages, OnTheSpotPageAPressPointsAtADifferenceStillToFind) {
    app().loadSpotDiffScene(L"harbour");
    app().changeScreen(9);
    waitForPage(4, "the spot page");
    ASSERT_TRUE(game.runUntil([&] { return app().getDialog(L"howToPlaySTDGameDlg")->hasFlags(kNodeRender); }, 300,
                              "the how-to-play dialog"));
    // A drawn dialog may still be opening with input blocked, so the OK click waits for the block
    // to end.
    ASSERT_TRUE(game.runUntil([&] { return !app().isInputBlocked(); }, 300, "the dialog open"));
    ASSERT_TRUE(game.click(L"howToPlaySTDGameOkBtn"));
    kaSpotDiffGame* spot = app().getSpotDiffGame();
    ASSERT_TRUE(game.runUntil([&] { return spot->isEnabled() && !app().isInputBlocked(); }, 300, "the game on"));
    // Ready beforehand, so the recharge seen after the press was started by that press.
    ASSERT_FALSE(hint()->isRecharging());

    pressHint();
    EXPECT_TRUE(hint()->isRecharging());
    kaEyeSpyAnimation* effect = spot->getAnimations().getTemplate(kaAnimationClones::kHint);
    ASSERT_NE(effect, nullptr);
    bool onADifference = false;
    // Which difference gets the hint is left open: one match among those not yet found is enough.
    for (kaSpotDiffObject* d : spot->getActive())
        onADifference |= !d->isFound() && sameCentre(effect->getRect(true), d->getRect(true));
    EXPECT_TRUE(onADifference) << game.describe();
    // Given the effect's own rectangle, the centre test holds by itself; what this adds is that
    // the effect is drawn and still playing.
    expectHintOn(spot->getAnimations(), effect->getRect(true));
}

TEST_F(HintPages, OnThePlacePageAPressPointsAtTheHomeOfACopyInTheTray) {
    profile.isfirsttimeplacegame = false;
    app().loadPlaceScene(L"harbour");
    app().changeScreen(12);
    waitForPage(7, "the place page");
    kaPlaceGame* place = app().getPlaceGame();
    // With an empty tray the loop below would have no home to match.
    ASSERT_FALSE(place->getTray().empty());

    pressHint();
    EXPECT_TRUE(hint()->isRecharging());
    kaEyeSpyAnimation* effect = place->getAnimations().getTemplate(kaAnimationClones::kHint);
    ASSERT_NE(effect, nullptr);
    bool onAHome = false;
    // The comparison is with the copy's home, not with the place where it now lies in the tray.
    for (kaPlaceGameObject* copy : place->getTray()) onAHome |= sameCentre(effect->getRect(true), copy->getHome());
    EXPECT_TRUE(onAHome) << game.describe();
    expectHintOn(place->getAnimations(), effect->getRect(true));
}

TEST_F(HintPages, OnTheBonusMatchThreePageAPressLightsAMove) {
    profile.playingUnlimited = true;
    profile.unlimitedmode = 1;
    profile.bonusgamelevel = 1;
    profile.maxbonusgamelevel = 2;
    app().startNextBonusGameLevel();
    // The board must have come to rest as well, so that no falling or changing item disturbs the
    // count.
    ASSERT_TRUE(game.runUntil([&] { return app().getPage() == 14 && !app().isInputBlocked() && atRest(); }, 600,
                              "the bonus board at rest"));
    // Counts the items in the hint state over the whole board. A cell may have no tile, and a tile
    // no item, so both are checked first.
    auto hinted = [&] {
        int count = 0;
        for (int row = 0; row < board()->getRows(); ++row) {
            for (int col = 0; col < board()->getCols(); ++col) {
                kaMatchThreeGameTile* tile = board()->tileAt(col, row);
                count += tile != nullptr && tile->getItem() != nullptr &&
                         tile->getItem()->getState() == kaMatchThreeGameItem::kHint;
            }
        }
        return count;
    };
    ASSERT_EQ(hinted(), 0);
    pressHint();
    EXPECT_TRUE(hint()->isRecharging());
    // Two items, the pair that one swap exchanges. As the count was 0 before, both were lit by the
    // press.
    EXPECT_EQ(hinted(), 2) << game.describe();
}

TEST_F(HintPages, OnTheSilhouettePageAPressOnlyStartsTheRecharge) {
    ASSERT_TRUE(app().startMiniGame(L"sl_clocktower.ssl", L"clocktower"));
    waitForPage(8, "the silhouette page");
    xuiNode* effect = findNode(L"silhouetteanimhint", kKindEyeSpyAnimation, &app().getRootDocument());
    ASSERT_NE(effect, nullptr);
    // Hidden before the press and still hidden after it, so the page's own hint effect was not
    // used.
    ASSERT_FALSE(effect->hasFlags(kNodeRender));
    pressHint();
    EXPECT_TRUE(hint()->isRecharging());
    EXPECT_FALSE(effect->hasFlags(kNodeRender));
}

TEST_F(HintPages, OnTheWordSearchPageTheButtonIsOffButItsClickBlinksAWordStillHidden) {
    profile.isfirsttimewordsearchgame = false;
    ASSERT_TRUE(app().startMiniGame(L"ws_attic.wsg", L"attic"));
    kaWordSearchGame* words = app().getWordSearchGame();
    ASSERT_NE(words, nullptr);
    ASSERT_TRUE(game.runUntil(
        [&] {
            return app().getPage() == 10 && !app().isInputBlocked() && words->getState() == kaWordSearchGame::kPlaying;
        },
        400, "the word search page"));
    // This press goes through the ordinary input path, where the disabled button ignores it and
    // the game stays in play.
    pressHint();
    EXPECT_EQ(hint()->getState(), kButtonDisabled);
    EXPECT_EQ(words->getState(), kaWordSearchGame::kPlaying);

    // Calling the click routine directly skips the button's input handling, and with it the
    // disabled state.
    hint()->onClick();
    EXPECT_EQ(words->getState(), kaWordSearchGame::kHinting);
    ASSERT_FALSE(words->getHintTiles().empty());
    bool isAPlacedWord = false;
    // The whole tile list has to be equal, so hint tiles covering part of a word would not count.
    for (const auto& [word, placed] : words->getPlacedWords()) isAPlacedWord |= placed.tiles == words->getHintTiles();
    EXPECT_TRUE(isAPlacedWord);
}

TEST_F(HintPages, OnTheTilePageThePanelKeepsTheButtonOffButItsClickAsksTheTileGame) {
    profile.isfirsttimetilegame = false;
    ASSERT_TRUE(app().startMiniGame(L"tg_attic.tgl", L"attic"));
    kaTileGame* tiles = app().getTileGame();
    ASSERT_NE(tiles, nullptr);
    ASSERT_TRUE(game.runUntil(
        [&] {
            // The game must be waiting for its first tile, the state that the ignored press has to
            // leave unchanged.
            return app().getPage() == 5 && !app().isInputBlocked() && tiles->getState() == kaTileGame::kChooseFirst;
        },
        400, "the tile swap page"));
    pressHint();
    EXPECT_EQ(hint()->getState(), kButtonDisabled);
    EXPECT_FALSE(hint()->isRecharging());
    EXPECT_EQ(tiles->getState(), kaTileGame::kChooseFirst);

    hint()->onClick();
    EXPECT_EQ(tiles->getState(), kaTileGame::kHint);
    // A swap needs two tiles, so the hint must name two different ones.
    EXPECT_NE(tiles->getHintA(), tiles->getHintB());
}

}  // namespace
}  // namespace lum::scenes_test
