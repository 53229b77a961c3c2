// The sample's word search through the real application on the real archive:
// the attic level loaded as the mini-game road loads it, the page entered,
// and a bot that drags over every placed word (half of them backwards) with
// the left button held, 40 ms frames between moves, to the game's win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "controls/xuiLabel.h"
#include "game_harness.h"
#include "minigames/wordsearch/kaWordSearchGame.h"
#include "minigames/wordsearch/kaWordSearchGameHost.h"
#include "minigames/wordsearch/kaWordSearchGameTile.h"
#include "minigames/wordsearch/kaWordSearchGameTiles.h"
#include "render/xuiTexture.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaImage.h"
#include "word_search_bot.h"

namespace lum::gridgames_test {
namespace {

using Tile = kaWordSearchGameTile;
// SetUp treats the word search as open once getPage() gives this number and no effect is running.
constexpr int kWordSearchPage = 10;

// Takes the application's place as the game's host, so a win raises a count that the tests can
// read instead of reaching the application.
struct WinCounter : kaWordSearchGameHost {
    void onWordSearchWon() override { ++wins; }
    int wins = 0;
};

// Works in whole pixels: for a tile 44 wide, the point lies 22 to the right of its left edge, well
// clear of the neighbouring tiles.
Point centreOf(Tile* tile) {
    const Rect r = tile->getRect(true);
    return Point{r.x + r.w / 2, r.y + r.h / 2};
}

class WordSearchPlay : public ::testing::Test {
protected:
    // Each step relies on the one before, so the first failed assertion leaves SetUp and the test
    // body does not run. Both waits ask for the page and for the end of effects, since the page
    // number alone does not show that a transition is over.
    void SetUp() override {
        ASSERT_TRUE(harness.started());
        ASSERT_TRUE(harness.runUntil([this] { return app().getPage() == 1 && !app().hasEffect(); }, 1500,
                                     "the main menu after the splash screens"));
        game = app().getWordSearchGame();
        ASSERT_NE(game, nullptr);
        // Set before the level starts, so a win in this level is reported to the counter.
        game->setHost(&host);
        ASSERT_TRUE(app().startMiniGame(L"ws_attic.wsg", L"attic"));
        ASSERT_TRUE(harness.runUntil([this] { return app().getPage() == kWordSearchPage && !app().hasEffect(); }, 200,
                                     "the word search page"));
    }
    void TearDown() override {
        app().unloadWordSearchLevel();
        // The counter is declared after the harness and is destroyed before it, so the game must
        // be given back its usual host while both still exist.
        game->setHost(&app());
    }
    kaApplication& app() { return harness.app(); }
    std::string describe() const {
        return "state " + std::to_string(game->getState()) + ", words left " +
               std::to_string(game->getPlacedWords().size()) + ", wins " + std::to_string(host.wins);
    }

    void dragOver(const std::vector<Tile*>& line) { testing_support::WordSearchBot(harness, *game).dragOver(line); }
    // Searches from the game node down. The result is null when the id is missing or is not a
    // container, so callers assert on it before use.
    xuiContainer* gameContainer(const wchar_t* id) {
        return dynamic_cast<xuiContainer*>(findNode(id, kNodeContainer, game));
    }

    testing_support::GameHarness harness;
    kaWordSearchGame* game = nullptr;
    WinCounter host;
};

TEST_F(WordSearchPlay, TheAtticGridHoldsTheLevelsWordsInTheirLabels) {
    ASSERT_EQ(game->getState(), kaWordSearchGame::kPlaying) << describe();
    EXPECT_EQ(game->getRows(), 8);
    EXPECT_EQ(game->getColumns(), 8);
    EXPECT_EQ(game->getTiles().size(), 64u);
    EXPECT_EQ(game->getOrigin().x, 48);
    EXPECT_EQ(game->getOrigin().y, 70);
    EXPECT_EQ(game->getTileSize().x, 44);
    // Every word of the list is shorter than the grid and fits: all ten placed and labelled in order.
    ASSERT_EQ(game->getPlacedWords().size(), 10u);
    xuiContainer* labels = gameContainer(L"labels");
    ASSERT_NE(labels, nullptr);
    std::vector<std::wstring> shown;
    for (int i = 0; i < labels->getChildCount(); ++i) {
        auto* label = dynamic_cast<xuiLabel*>(labels->getChild(i));
        // Labels that are not shown are skipped, so the comparison below fixes both the number of
        // visible captions and their order.
        if (label != nullptr && label->hasFlags(kNodeShownBits)) shown.push_back(label->getCaption());
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"ANCHOR", L"BEACON", L"COMPASS", L"GULL", L"KITE", L"LANTERN", L"MAP",
                                                L"QUILL", L"ROPE", L"STAR"}));
    for (const auto& [word, placed] : game->getPlacedWords()) {
        // The lengths must match before the loop, which uses one index for both the tiles and the
        // letters.
        ASSERT_EQ(placed.tiles.size(), word.size());
        for (size_t i = 0; i < word.size(); ++i) EXPECT_EQ(placed.tiles[i]->getLetter(), word[i]);
    }
}

TEST_F(WordSearchPlay, APressedTileShowsSelectedOnScreenAndALoneCellFindsNothing) {
    Tile* tile = game->getTiles().at(9);
    const Rect r = tile->getRect(true);
    const Point c = centreOf(tile);
    harness.move(c.x, c.y);
    harness.press(c.x, c.y);
    // The look and the pixel are read after a full frame, once the press has been handled and
    // drawn.
    harness.step();
    EXPECT_EQ(tile->getLook(), Tile::kLookSelected);
    kaWordSearchGameTiles* level = game->getLevelRoot();
    // Above the letter, the selected texture's own pixel.
    EXPECT_EQ(harness.pixel(r.x + 22, r.y + 6),
              testing_support::GameHarness::pixelOf(level->getSelectedTexture()->getSurface(), 22, 6));
    harness.release(c.x, c.y);
    harness.step();
    EXPECT_EQ(tile->getLook(), Tile::kLookNormal);
    EXPECT_EQ(game->getPlacedWords().size(), 10u);
    EXPECT_EQ(game->getState(), kaWordSearchGame::kPlaying);
    EXPECT_EQ(game->getCurrentStrokeCount(), 0u);
}

TEST_F(WordSearchPlay, ALineShortOfAWordIsRefusedAndLeavesNoHighlight) {
    const auto& [word, placed] = *game->getPlacedWords().begin();
    // A copy, because word refers to an entry of the game's own collection, and that entry goes
    // away when a word is found.
    const std::wstring kept = word;
    // Drops only the last tile: for a six-letter word such as ANCHOR, five tiles in the right
    // order are dragged.
    std::vector<Tile*> shortLine(placed.tiles.begin(), placed.tiles.end() - 1);
    dragOver(shortLine);
    EXPECT_EQ(game->getPlacedWords().count(kept), 1u);
    for (Tile* t : shortLine) EXPECT_NE(t->getLook(), Tile::kLookSelected);
    EXPECT_EQ(game->getFoundStrokeCount(), 0u);
}

TEST_F(WordSearchPlay, TheBotFindsEveryWordForwardsAndBackwardsToTheWin) {
    xuiContainer* labels = gameContainer(L"labels");
    xuiContainer* strikes = gameContainer(L"strokes");
    ASSERT_NE(labels, nullptr);
    ASSERT_NE(strikes, nullptr);
    testing_support::WordSearchBot bot(harness, *game);
    while (!game->getPlacedWords().empty()) {
        // Copied before the bot plays, since finding the word removes its entry. The strike check
        // below counts on the bot taking this first entry.
        const std::wstring word = game->getPlacedWords().begin()->first;
        const size_t before = game->getFoundStrokeCount();
        const std::vector<Tile*> line = bot.findNext();
        // Ends the test after any failure so far, including one from an earlier pass. Without it,
        // a word that is never found would keep the loop going for ever.
        ASSERT_FALSE(HasFailure());
        for (Tile* t : line) EXPECT_EQ(t->getLook(), Tile::kLookLocked);
        // One stroke piece per step of the line stays on screen.
        EXPECT_EQ(game->getFoundStrokeCount(), before + line.size() - 1);
        for (int i = 0; i < labels->getChildCount(); ++i) {
            auto* label = dynamic_cast<xuiLabel*>(labels->getChild(i));
            if (label == nullptr || label->getCaption() != word) continue;
            // Labels and strike lines are paired by position: child i of one container belongs to
            // child i of the other.
            EXPECT_TRUE(strikes->getChild(i)->hasFlags(kNodeShownBits)) << "the strike line of the word";
        }
    }
    // Finding the last word only starts a delay; the host hears of the win later, which is why the
    // next step has to run more frames.
    EXPECT_EQ(game->getState(), kaWordSearchGame::kEndDelay);
    ASSERT_TRUE(harness.runUntil([this] { return host.wins == 1; }, 150, "the word search's win: " + describe()));
    EXPECT_EQ(game->getState(), kaWordSearchGame::kIdle);
    // Accepts values below zero as well, so a fade whose last step passes zero still counts as
    // fully hidden.
    for (Tile* t : game->getTiles()) EXPECT_LE(t->getAlpha(), 0.0f);
}

}  // namespace
}  // namespace lum::gridgames_test
