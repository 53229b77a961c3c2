#pragma once
// The match-one page of the real application on a sample archive (the
// built one, or an edited copy), entered through a level's mini-game, and a bot that reads the wanted tiles and clicks
// the board tile that matches one of them, as a player would, at 40 ms frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "application/kaScore.h"
#include "match_one_memory_page.h"
#include "minigames/matchone/kaMatchOneGame.h"
#include "minigames/matchone/kaMatchOneGameItem.h"
#include "minigames/matchone/kaMatchOneGameTile.h"
#include "tree/xuiContainer.h"

namespace lum::match_one_test {

using board_game_test::kMainMenuPage;
using board_game_test::kMapPage;
constexpr int kPage = 12;

template <class T>
std::vector<T*> childrenOf(const xuiContainer* container) {
    std::vector<T*> out;
    for (int i = 0; container != nullptr && i < container->getChildCount(); ++i) {
        if (auto* child = dynamic_cast<T*>(container->getChild(i))) out.push_back(child);
    }
    return out;
}

class MatchOnePage : public board_game_test::BoardGamePage {
protected:
    void open(const std::string& pairDir = std::string()) {
        BoardGamePage::open(pairDir);
        ASSERT_NE(app().getMatchOneGame(), nullptr);
    }
    void enter(const std::wstring& file, const std::wstring& scene) {
        BoardGamePage::enter(file, scene, kPage);
        ASSERT_NE(matchOne()->getBoard(), nullptr) << "the level's board stands in the page";
    }
    void leaveAndComeBack() { BoardGamePage::leaveAndComeBack(kPage); }
    // Once the game has told the application of its win, it rests.
    bool won() { return wonSeen_ && matchOne()->getState() == kaMatchOneGame::kIdle; }
    void noteWin() { wonSeen_ = wonSeen_ || matchOne()->getState() == kaMatchOneGame::kWon; }
    bool reachPlay(int frames = 100) {
        if (game().runUntil([this] { return matchOne()->getState() == kaMatchOneGame::kPlay; }, frames,
                            "the game in play")) {
            return true;
        }
        ADD_FAILURE() << state();
        return false;
    }

    kaMatchOneGame* matchOne() { return app().getMatchOneGame(); }
    std::vector<kaMatchOneGameTile*> boardTiles() {
        return childrenOf<kaMatchOneGameTile>(matchOne()->getBoardTiles());
    }
    std::vector<kaMatchOneGameTile*> targets() { return childrenOf<kaMatchOneGameTile>(matchOne()->getTargetTiles()); }
    int lockedCount() {
        int n = 0;
        for (kaMatchOneGameTile* tile : boardTiles()) n += tile->isUnlocked() ? 0 : 1;
        return n;
    }
    static std::wstring nameOn(const kaMatchOneGameTile* tile) {
        return tile->getItem() != nullptr ? tile->getItem()->getName() : std::wstring();
    }
    bool targetShowsWildcard() {
        for (kaMatchOneGameTile* target : targets()) {
            if (target->getItem() != nullptr && target->getItem()->isWildcard()) return true;
        }
        return false;
    }

    // The board tile a wanted tile asks for, a locked one when there is one.
    // A wildcard takes any locked tile.
    kaMatchOneGameTile* wantedTile() {
        if (kaMatchOneGameTile* tile = wantedTileUnlocked(false)) return tile;
        if (targetShowsWildcard()) {
            for (kaMatchOneGameTile* tile : boardTiles()) {
                if (!tile->isUnlocked()) return tile;
            }
        }
        return wantedTileUnlocked(true);
    }
    // A board tile of the given lock state whose item a wanted tile shows.
    kaMatchOneGameTile* wantedTileUnlocked(bool unlocked) {
        for (kaMatchOneGameTile* target : targets()) {
            for (kaMatchOneGameTile* tile : boardTiles()) {
                if (tile->isUnlocked() == unlocked && target->getItem() != nullptr && nameOn(tile) == nameOn(target)) {
                    return tile;
                }
            }
        }
        return nullptr;
    }
    // A board tile whose item no wanted tile shows (none while a wildcard is wanted).
    kaMatchOneGameTile* unwantedTile() {
        if (targetShowsWildcard()) return nullptr;
        for (kaMatchOneGameTile* tile : boardTiles()) {
            bool wanted = false;
            for (kaMatchOneGameTile* target : targets()) wanted = wanted || nameOn(target) == nameOn(tile);
            if (!wanted) return tile;
        }
        return nullptr;
    }
    static Point clickPoint(kaMatchOneGameTile* tile) {
        const Rect r = tile->getRect(true);
        return Point{r.x + kaMatchOneGame::kClickLeft + kaMatchOneGame::kClickSize / 2,
                     r.y + kaMatchOneGame::kClickTop + kaMatchOneGame::kClickSize / 2};
    }
    void clickTile(kaMatchOneGameTile* tile) {
        const Point p = clickPoint(tile);
        game().click(p.x, p.y);
    }

    // Plays with the bot until the win or the frame cap; true on a win.
    bool playToWin(int cap) {
        for (int frame = 0; frame < cap && !won(); ++frame) {
            noteWin();
            kaMatchOneGameTile* tile = matchOne()->getState() == kaMatchOneGame::kPlay ? wantedTile() : nullptr;
            if (tile != nullptr) {
                clickTile(tile);
            } else {
                game().step();
            }
        }
        return won();
    }

    // What the game shows, for failure messages.
    std::string state() {
        std::string out = "state " + std::to_string(matchOne()->getState()) + ", unlocked " +
                          std::to_string(matchOne()->getUnlockedCount()) + " of " +
                          std::to_string(boardTiles().size()) + ", wanted:";
        auto narrow = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
        for (kaMatchOneGameTile* target : targets()) {
            out += " " + narrow(nameOn(target));
            if (target->getItem() != nullptr && target->getItem()->isWildcard()) out += "*";
        }
        out += ", board:";
        for (kaMatchOneGameTile* tile : boardTiles()) {
            out += " " + narrow(nameOn(tile)) + (tile->isUnlocked() ? "+" : "");
        }
        return out;
    }

    bool wonSeen_ = false;
};

}  // namespace lum::match_one_test
