#pragma once
// A word search player: it drags over every placed word with the left button
// held, a frame between moves, every other word backwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_harness.h"
#include "minigames/wordsearch/kaWordSearchGame.h"
#include "minigames/wordsearch/kaWordSearchGameTile.h"

namespace testing_support {

class WordSearchBot {
public:
    using Tile = lum::kaWordSearchGameTile;

    WordSearchBot(GameHarness& game, lum::kaWordSearchGame& search) : game_(game), search_(search) {}

    static lum::Point centreOf(Tile* tile) {
        const lum::Rect r = tile->getRect(true);
        return lum::Point{r.x + r.w / 2, r.y + r.h / 2};
    }
    // Presses on one tile, drags through every tile after it to the last, a frame between moves, and lets go.
    void dragOver(const std::vector<Tile*>& line) {
        const lum::Point first = centreOf(line.front());
        game_.move(first.x, first.y);
        game_.press(first.x, first.y);
        game_.step();
        for (size_t i = 1; i < line.size(); ++i) {
            const lum::Point p = centreOf(line[i]);
            game_.drag(p.x, p.y);
            game_.step();
        }
        const lum::Point last = centreOf(line.back());
        game_.release(last.x, last.y);
        game_.step();
    }
    // The first word left, dragged over; its line as dragged.
    std::vector<Tile*> findNext() {
        const std::wstring word = search_.getPlacedWords().begin()->first;
        std::vector<Tile*> line = search_.getPlacedWords().begin()->second.tiles;
        if (backwards_) std::reverse(line.begin(), line.end());
        backwards_ = !backwards_;
        dragOver(line);
        EXPECT_EQ(search_.getPlacedWords().count(word), 0u) << "not found: " << std::string(word.begin(), word.end());
        return line;
    }
    void findAll() {
        for (size_t guard = search_.getPlacedWords().size(); guard > 0 && !search_.getPlacedWords().empty(); --guard)
            findNext();
        EXPECT_TRUE(search_.getPlacedWords().empty());
    }

private:
    GameHarness& game_;
    lum::kaWordSearchGame& search_;
    bool backwards_ = false;
};

}  // namespace testing_support
