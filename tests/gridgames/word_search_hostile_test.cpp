// The word search on content it must survive: the largest grid the level
// format allows full of long words (repeated letters, where a path search
// that tries every turn explodes), grids of no size or far too large, no
// backgrounds, no tile area, nothing placeable, and a second start without
// clear. Each either plays or ends cleanly, within a frame cap.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "factory/kaWordSearchGameTilesReader.h"
#include "game_harness.h"
#include "word_search_stage.h"

namespace lum::gridgames_test {
namespace {

using Tile = kaWordSearchGameTile;

std::string longWords() {
    const std::vector<std::string> words = {"AAAAAAAAAAAAAAAAAAA", "ABABABABABABABABABA", "BBBBBBBBBBBBBBBBBBB",
                                            "ABCABCABCABCABCABCA", "CCCCCCCCCCCCCCCCCCC", "AABBAABBAABBAABBAAB",
                                            "ACACACACACACACACACA", "BCBCBCBCBCBCBCBCBCB", "ABBAABBAABBAABBAABB",
                                            "CABCABCABCABCABCABC", "AAAAAAAAAAAAAAAAAAB"};
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : ",") + w;
    return text;
}

class WordSearchHostile : public WordSearchStage {
protected:
    // A search that never ends fails the test instead of hanging it.
    testing_support::Watchdog watchdog{std::chrono::seconds(60), "the hostile word search"};
};

TEST_F(WordSearchHostile, AFullGridOfLongRepeatingWordsPlaysAndNoFillerSpellsOne) {
    SearchLevel level;
    level.rows = level.columns = "20";
    level.text = longWords();
    openLevel(level);
    startWithSeed(7);
    ASSERT_EQ(game->getState(), kaWordSearchGame::kPlaying);
    EXPECT_EQ(game->getTiles().size(), 400u);
    // Eleven words: one is dropped at random.
    EXPECT_EQ(game->getWords().size(), 10u);
    ASSERT_FALSE(game->getPlacedWords().empty());
    // The all-A word: a filler A beside any A would spell it by going back and forth.
    if (game->getPlacedWords().count(L"AAAAAAAAAAAAAAAAAAA") == 1) {
        for (int row = 0; row < 20; ++row) {
            for (int column = 0; column < 20; ++column) {
                const Tile* tile = game->tileAt({column, row});
                if (tile->isUsed() || (tile->getLetter() != L'A' && tile->getLetter() != L'a')) continue;
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        const Tile* n = game->tileAt({column + dc, row + dr});
                        if (n == nullptr || n == tile) continue;
                        EXPECT_NE(n->getLetter(), L'A') << "filler A at " << column << "," << row;
                        EXPECT_NE(n->getLetter(), L'a') << "filler A at " << column << "," << row;
                    }
                }
            }
        }
    }
    // Every placed word can be found by dragging over it, and the game ends.
    while (!game->getPlacedWords().empty()) {
        const size_t left = game->getPlacedWords().size();
        dragOver(game->getPlacedWords().begin()->second.tiles);
        ASSERT_EQ(game->getPlacedWords().size(), left - 1);
    }
    EXPECT_TRUE(runToWin(150));
}

// Levels with nothing to find end the game instead of leaving it waiting.
struct EndingCase {
    const char* what;
    SearchLevel level;
};

TEST_F(WordSearchHostile, LevelsWithNothingToFindEndCleanly) {
    auto make = [](std::string rows, std::string columns, std::string text, bool backgrounds, bool area) {
        SearchLevel l;
        l.rows = std::move(rows);
        l.columns = std::move(columns);
        l.text = std::move(text);
        l.backgrounds = backgrounds;
        l.tileArea = area;
        return l;
    };
    const EndingCase cases[] = {
        {"no rows", make("0", "5", "AB,CD", true, true)},
        {"no columns", make("5", "0", "AB,CD", true, true)},
        {"negative rows", make("-3", "5", "AB", true, true)},
        {"no backgrounds", make("5", "5", "AB,CD", false, true)},
        {"no tile area", make("5", "5", "AB,CD", true, false)},
        {"commas only", make("5", "5", ",,,", true, true)},
        {"only words as long as the grid", make("4", "4", "ABCD,EFGHI", true, true)},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.what);
        wins = 0;
        openLevel(c.level);
        startWithSeed(3);
        EXPECT_TRUE(runToWin(150));
        EXPECT_EQ(game->getState(), kaWordSearchGame::kIdle);
        game->clear();
        game->setLevelRoot(nullptr);
    }
}

TEST_F(WordSearchHostile, AnOversizedGridIsBoundedByTheReader) {
    SearchLevel level;
    level.rows = "100000";
    level.columns = "2000000000";
    level.text = "AB";
    openLevel(level);
    EXPECT_EQ(root->getRows(), kWordSearchMaxSide);
    EXPECT_EQ(root->getColumns(), kWordSearchMaxSide);
    startWithSeed(1);
    EXPECT_EQ(game->getTiles().size(), static_cast<size_t>(kWordSearchMaxSide * kWordSearchMaxSide));
}

TEST_F(WordSearchHostile, ASecondStartWithoutClearIsRefused) {
    openLevel();
    startWithSeed(5);
    ASSERT_EQ(game->getState(), kaWordSearchGame::kPlaying);
    const std::vector<Tile*> tiles = game->getTiles();
    auto* area = dynamic_cast<xuiContainer*>(root->getChild(0));
    ASSERT_NE(area, nullptr);
    const int children = area->getChildCount();
    startWithSeed(6);
    EXPECT_EQ(game->getTiles(), tiles);
    EXPECT_EQ(area->getChildCount(), children);
    game->clear();
    EXPECT_EQ(area->getChildCount(), 0);
    startWithSeed(6);
    EXPECT_EQ(area->getChildCount(), 25);
    EXPECT_EQ(game->getState(), kaWordSearchGame::kPlaying);
}

}  // namespace
}  // namespace lum::gridgames_test
