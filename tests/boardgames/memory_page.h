#pragma once
// The memory pairs page of the real application on a sample archive (the
// built one, or an edited copy): a level's tiles moved onto the page's
// board, the page entered, and a bot that turns tiles as a player does,
// pointing at a tile and pressing, at 40 ms frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "application/kaScore.h"
#include "match_one_memory_page.h"
#include "minigames/matchtwo/kaMatchTwoGame.h"
#include "minigames/matchtwo/kaMatchTwoGameBoard.h"
#include "minigames/matchtwo/kaMatchTwoGameTile.h"

namespace lum::memory_test {

using board_game_test::kMainMenuPage;
using board_game_test::kMapPage;
constexpr int kPage = 13;

class MemoryPage : public board_game_test::BoardGamePage {
protected:
    void open(const std::string& pairDir = std::string()) {
        BoardGamePage::open(pairDir);
        ASSERT_NE(board(), nullptr);
        ASSERT_EQ(board()->getChildCount(), 0) << "the page board starts empty";
    }
    void enter(const std::wstring& file, const std::wstring& scene) { BoardGamePage::enter(file, scene, kPage); }
    void leaveAndComeBack() { BoardGamePage::leaveAndComeBack(kPage); }
    // The game has told the application of its win: its tiles are hidden
    // and it is won no longer.
    bool wonAndHandedOver() {
        if (board()->isWon() || tiles().empty()) return false;
        for (kaMatchTwoGameTile* tile : tiles()) {
            if (tile->hasFlags(kNodeShownBits)) return false;
        }
        return true;
    }
    kaMatchTwoGameBoard* board() { return app().getMatchTwoBoard(); }
    std::vector<kaMatchTwoGameTile*> tiles() {
        std::vector<kaMatchTwoGameTile*> out;
        for (int i = 0; i < board()->getChildCount(); ++i) {
            if (auto* tile = dynamic_cast<kaMatchTwoGameTile*>(board()->getChild(i))) out.push_back(tile);
        }
        return out;
    }
    std::vector<kaMatchTwoGameTile*> onBoard() {
        std::vector<kaMatchTwoGameTile*> out;
        for (kaMatchTwoGameTile* tile : tiles()) {
            if (tile->hasFlags(kNodeRender)) out.push_back(tile);
        }
        return out;
    }
    // Two tiles left on the board that form a pair, or that don't.
    std::pair<kaMatchTwoGameTile*, kaMatchTwoGameTile*> twoTiles(bool pair) {
        const std::vector<kaMatchTwoGameTile*> left = onBoard();
        for (size_t i = 0; i < left.size(); ++i) {
            for (size_t j = i + 1; j < left.size(); ++j) {
                if (left[i]->pairsWith(*left[j]) == pair) return {left[i], left[j]};
            }
        }
        return {nullptr, nullptr};
    }
    // Every pair left found, each judged after the delay.
    void findEveryPair() {
        for (auto pair = twoTiles(true); pair.first != nullptr; pair = twoTiles(true)) {
            turn(pair.first);
            turn(pair.second);
            ASSERT_TRUE(settle());
        }
    }
    // Points at the tile, then presses and lets go.
    void turn(kaMatchTwoGameTile* tile) {
        const Rect r = tile->getRect(true);
        game().click(r.x + r.w / 2, r.y + r.h / 2);
    }
    // Until nothing turns, no pair waits to be judged and a judged pair is forgotten.
    bool settle() {
        return game().runUntil(
            [this] {
                if (board()->isWaiting() || board()->isJudging() || board()->getSecondTile() != nullptr) return false;
                for (kaMatchTwoGameTile* tile : onBoard()) {
                    if (tile->isFlipping()) return false;
                }
                return true;
            },
            100, "the tiles at rest\n" + state());
    }
    std::string state() {
        return "pairs " + std::to_string(board()->getPairsFound()) + ", attempts " +
               std::to_string(board()->getAttempts()) + ", on the board " + std::to_string(onBoard().size()) +
               (board()->isWaiting() ? ", waiting" : "") + (board()->isJudging() ? ", judging" : "") +
               (board()->isWon() ? ", won" : "");
    }
};

}  // namespace lum::memory_test
