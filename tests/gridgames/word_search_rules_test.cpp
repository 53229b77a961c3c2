// The word search's rules on a small level: directions between cells, the
// placement of a word that spans nearly the whole grid, a drag off the line,
// a wrong copy of a word, a word dragged backwards, the hint's blink over a
// tile already locked by a crossing word.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "word_search_stage.h"

namespace lum::gridgames_test {
namespace {

using Game = kaWordSearchGame;
using Tile = kaWordSearchGameTile;

TEST(WordSearchDirections, BetweenTwoCells) {
    struct Case {
        Game::Cell a, b;
        int direction;
    };
    const Case cases[] = {
        {{2, 2}, {2, 2}, 9}, {{2, 1}, {2, 2}, 0}, {{3, 1}, {2, 2}, 1}, {{3, 2}, {2, 2}, 2}, {{3, 3}, {2, 2}, 3},
        {{2, 3}, {2, 2}, 4}, {{1, 3}, {2, 2}, 5}, {{1, 2}, {2, 2}, 6}, {{1, 1}, {2, 2}, 7}, {{4, 3}, {2, 2}, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(Game::directionBetween(c.a, c.b), c.direction);
}

class WordSearchRules : public WordSearchStage {};

TEST_F(WordSearchRules, ANineLetterWordAcrossTenColumnsStopsShortOfTheEdgeItRunsTo) {
    SearchLevel level;
    level.rows = level.columns = "10";
    level.text = "ABCDEFGHI,JKLMNOPQRS";
    for (unsigned seed = 1; seed <= 20; ++seed) {
        openLevel(level);
        startWithSeed(seed);
        // Ten letters are as long as the grid: never placed.
        EXPECT_EQ(game->getPlacedWords().count(L"JKLMNOPQRS"), 0u);
        const Game::PlacedWord& word = game->getPlacedWords().at(L"ABCDEFGHI");
        const Rect first = word.tiles.front()->getRect(true);
        const int column = (first.x - 100) / kWordSearchTile;
        if (word.direction == 2) {
            EXPECT_EQ(column, 0);
        } else if (word.direction == 6) {
            EXPECT_EQ(column, 9);
        }
        game->clear();
    }
}

TEST_F(WordSearchRules, DraggingOffTheLineHighlightsNothingAndBackOnTheStartHighlightsItAlone) {
    openLevel();
    startWithSeed(11);
    Tile* start = game->tileAt({1, 1});
    const Rect s = start->getRect(true);
    press(s.x + 5, s.y + 5);
    const Rect off = game->tileAt({2, 3})->getRect(true);
    dragTo(off.x + 5, off.y + 5);
    for (Tile* t : game->getTiles()) EXPECT_NE(t->getLook(), Tile::kLookSelected);
    EXPECT_EQ(game->getCurrentStrokeCount(), 0u);
    dragTo(s.x + 5, s.y + 5);
    EXPECT_EQ(start->getLook(), Tile::kLookSelected);
    EXPECT_EQ(std::count_if(game->getTiles().begin(), game->getTiles().end(),
                            [](const Tile* t) { return t->getLook() == Tile::kLookSelected; }),
              1);
    release(s.x + 5, s.y + 5);
    EXPECT_EQ(game->getState(), Game::kPlaying);
}

TEST_F(WordSearchRules, AWordDraggedBackwardsIsFoundAndItsTilesLock) {
    openLevel();
    startWithSeed(4);
    std::vector<Tile*> line = game->getPlacedWords().at(L"AB").tiles;
    std::reverse(line.begin(), line.end());
    dragOver(line);
    EXPECT_EQ(game->getPlacedWords().count(L"AB"), 0u);
    for (Tile* t : line) EXPECT_EQ(t->getLook(), Tile::kLookLocked);
    EXPECT_EQ(game->getFoundStrokeCount(), 1u);
}

// Seeds are tried in order until two placed words share a tile; the first found
// word locks it, and the hint on the other blinks its other tiles only.
TEST_F(WordSearchRules, AHintedTileLockedByACrossingWordStaysLocked) {
    SearchLevel level;
    level.rows = level.columns = "3";
    level.text = "AB,CB,DB,EB";
    Tile* shared = nullptr;
    std::wstring first, second;
    for (unsigned seed = 1; seed <= 500 && shared == nullptr; ++seed) {
        openLevel(level);
        startWithSeed(seed);
        for (const auto& [w1, p1] : game->getPlacedWords()) {
            for (const auto& [w2, p2] : game->getPlacedWords()) {
                if (w1 == w2 || shared != nullptr) continue;
                for (Tile* t : p1.tiles)
                    if (std::find(p2.tiles.begin(), p2.tiles.end(), t) != p2.tiles.end()) shared = t;
                if (shared != nullptr) first = w1, second = w2;
            }
        }
        if (shared == nullptr) game->clear();
    }
    ASSERT_NE(shared, nullptr) << "no seed made two words cross";
    dragOver(game->getPlacedWords().at(first).tiles);
    ASSERT_EQ(shared->getLook(), Tile::kLookLocked);
    const std::vector<Tile*> hinted = game->getPlacedWords().at(second).tiles;
    for (int tries = 0; tries < 50 && game->getHintTiles() != hinted; ++tries) {
        while (game->getState() != Game::kPlaying) frame();
        game->showHint();
    }
    ASSERT_EQ(game->getHintTiles(), hinted);
    bool blinked = false;
    for (int i = 0; i < 100 && game->getState() == Game::kHinting; ++i) {
        frame();
        EXPECT_EQ(shared->getLook(), Tile::kLookLocked);
        for (Tile* t : hinted) blinked = blinked || t->getLook() == Tile::kLookSelected;
    }
    EXPECT_TRUE(blinked);
    EXPECT_EQ(game->getState(), Game::kPlaying);
    EXPECT_EQ(shared->getLook(), Tile::kLookLocked);
    for (Tile* t : hinted) {
        if (t == shared) continue;
        EXPECT_EQ(t->getLook(), Tile::kLookNormal);
    }
}

}  // namespace
}  // namespace lum::gridgames_test
