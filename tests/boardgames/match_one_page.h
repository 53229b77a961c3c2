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
#include "match_one_bot.h"
#include "match_one_memory_page.h"
#include "minigames/matchone/kaMatchOneGame.h"
#include "minigames/matchone/kaMatchOneGameItem.h"
#include "minigames/matchone/kaMatchOneGameTile.h"
#include "tree/xuiContainer.h"

namespace lum::match_one_test {

using board_game_test::kMainMenuPage;
using board_game_test::kMapPage;
constexpr int kPage = 12;

using testing_support::childrenOf;
using testing_support::MatchOneBot;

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
    bool won() { return bot().won(); }
    void noteWin() { bot().noteWin(); }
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
    static std::wstring nameOn(const kaMatchOneGameTile* tile) { return MatchOneBot::nameOn(tile); }
    bool targetShowsWildcard() { return bot().targetShowsWildcard(); }
    kaMatchOneGameTile* wantedTile() { return bot().wantedTile(); }
    kaMatchOneGameTile* wantedTileUnlocked(bool unlocked) { return bot().wantedTileUnlocked(unlocked); }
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
    static Point clickPoint(kaMatchOneGameTile* tile) { return MatchOneBot::clickPoint(tile); }
    void clickTile(kaMatchOneGameTile* tile) { bot().clickTile(tile); }
    // Plays with the bot until the win or the frame cap; true on a win.
    bool playToWin(int cap) { return bot().playToWin(cap); }
    // One bot per page entered: it remembers the win it saw.
    MatchOneBot& bot() {
        if (!bot_) bot_ = std::make_unique<MatchOneBot>(game());
        return *bot_;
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

    std::unique_ptr<MatchOneBot> bot_;
};

}  // namespace lum::match_one_test
