#pragma once
// A match-one player for the real application: it reads the wanted tiles and
// clicks a board tile that matches one of them, a locked one first, as a
// player would, at the harness's 40 ms frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "game_harness.h"
#include "minigames/matchone/kaMatchOneGame.h"
#include "minigames/matchone/kaMatchOneGameItem.h"
#include "minigames/matchone/kaMatchOneGameTile.h"
#include "tree/xuiContainer.h"

namespace testing_support {

template <class T>
std::vector<T*> childrenOf(const lum::xuiContainer* container) {
    std::vector<T*> out;
    for (int i = 0; container != nullptr && i < container->getChildCount(); ++i) {
        if (auto* child = dynamic_cast<T*>(container->getChild(i))) out.push_back(child);
    }
    return out;
}

class MatchOneBot {
public:
    using Tile = lum::kaMatchOneGameTile;
    using Game = lum::kaMatchOneGame;

    explicit MatchOneBot(GameHarness& game) : game_(game) {}

    Game* matchOne() { return game_.app().getMatchOneGame(); }
    std::vector<Tile*> boardTiles() { return childrenOf<Tile>(matchOne()->getBoardTiles()); }
    std::vector<Tile*> targets() { return childrenOf<Tile>(matchOne()->getTargetTiles()); }

    // Once the game has told the application of its win, it rests.
    bool won() { return wonSeen_ && matchOne()->getState() == Game::kIdle; }
    void noteWin() { wonSeen_ = wonSeen_ || matchOne()->getState() == Game::kWon; }

    static std::wstring nameOn(const Tile* tile) {
        return tile->getItem() != nullptr ? tile->getItem()->getName() : std::wstring();
    }
    bool targetShowsWildcard() {
        for (Tile* target : targets()) {
            if (target->getItem() != nullptr && target->getItem()->isWildcard()) return true;
        }
        return false;
    }
    // The board tile a wanted tile asks for, a locked one when there is one.
    // A wildcard takes any locked tile.
    Tile* wantedTile() {
        if (Tile* tile = wantedTileUnlocked(false)) return tile;
        if (targetShowsWildcard()) {
            for (Tile* tile : boardTiles()) {
                if (!tile->isUnlocked()) return tile;
            }
        }
        return wantedTileUnlocked(true);
    }
    // A board tile of the given lock state whose item a wanted tile shows.
    Tile* wantedTileUnlocked(bool unlocked) {
        for (Tile* target : targets()) {
            for (Tile* tile : boardTiles()) {
                if (tile->isUnlocked() == unlocked && target->getItem() != nullptr && nameOn(tile) == nameOn(target)) {
                    return tile;
                }
            }
        }
        return nullptr;
    }
    static lum::Point clickPoint(Tile* tile) {
        const lum::Rect r = tile->getRect(true);
        return lum::Point{r.x + Game::kClickLeft + Game::kClickSize / 2, r.y + Game::kClickTop + Game::kClickSize / 2};
    }
    void clickTile(Tile* tile) {
        const lum::Point p = clickPoint(tile);
        game_.click(p.x, p.y);
    }
    // Plays until the win or the frame cap; true on a win.
    bool playToWin(int cap) {
        for (int frame = 0; frame < cap && !won(); ++frame) {
            noteWin();
            Tile* tile = matchOne()->getState() == Game::kPlay ? wantedTile() : nullptr;
            if (tile != nullptr) {
                clickTile(tile);
            } else {
                game_.step();
            }
        }
        return won();
    }

private:
    GameHarness& game_;
    bool wonSeen_ = false;
};

}  // namespace testing_support
