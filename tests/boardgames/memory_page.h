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
#include "memory_bot.h"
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
    kaMatchTwoGameBoard* board() { return bot().board(); }
    std::vector<kaMatchTwoGameTile*> tiles() { return bot().tiles(); }
    std::vector<kaMatchTwoGameTile*> onBoard() { return bot().onBoard(); }
    std::pair<kaMatchTwoGameTile*, kaMatchTwoGameTile*> twoTiles(bool pair) { return bot().twoTiles(pair); }
    void findEveryPair() { bot().findEveryPair(); }
    void turn(kaMatchTwoGameTile* tile) { bot().turn(tile); }
    bool settle() { return bot().settle(); }
    std::string state() { return bot().state(); }
    testing_support::MemoryBot bot() { return testing_support::MemoryBot(game()); }
};

}  // namespace lum::memory_test
