/*
 * Runs the whole application up to its main menu, then swaps the game's host for a recording one,
 * so a win is counted in host.wins. Tests load a level with enter, play it through bot() and
 * finish with waitForTheWin. A piece changes parent as it is played: the lying container, the game
 * itself while carried, then the completed container, and the lookups here depend on that.
 */
#pragma once
// The jigsaw page of the real application on the real archive: a level
// loaded into the page as the mini-game road loads it, the page entered,
// the game played by the bot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "game_harness.h"
#include "jigsaw_bot.h"
#include "minigames/jigsaw/kaJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGamePiece.h"
#include "tree/xuiContainer.h"

namespace lum::jigsaw_test {

// changeScreen takes screen numbers while getPage answers with page numbers: screen 14 shows page
// 9, and screen 7 shows page 2.
constexpr int kJigSawScreen = 14;
constexpr int kJigSawPage = 9;
constexpr int kMapScreen = 7;
constexpr Rect kPicture{248, 75, 300, 300};

class JigSawPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.started());
        ASSERT_TRUE(harness.runUntil([this] { return app().getPage() == 1 && !app().hasEffect(); }, 1500,
                                     "the main menu after the splash screens"));
        game = app().getJigSawGame();
        ASSERT_NE(game, nullptr);
        game->setHost(&host);
    }
    void TearDown() override {
        app().unloadJigSawLevel();
        // The game outlives host, which is destroyed before harness, so it must not keep a pointer
        // to it.
        game->setHost(&app());
    }

    kaApplication& app() { return harness.app(); }
    // The level into the page, then the page shown (which starts the game).
    void enter(const std::wstring& scene, const std::wstring& file) {
        // The page starts its game when it is entered.
        if (app().getPage() == kJigSawPage) leaveForTheMap();
        ASSERT_TRUE(app().startMiniGame(file, scene));
        ASSERT_TRUE(harness.runUntil([this] { return app().getPage() == kJigSawPage && !app().hasEffect(); }, 200,
                                     "the jigsaw page"));
    }
    // Returns to the page without loading anything, so the level keeps the pieces already placed.
    void show() {
        app().changeScreen(kJigSawScreen);
        ASSERT_TRUE(harness.runUntil([this] { return app().getPage() == kJigSawPage && !app().hasEffect(); }, 200,
                                     "the jigsaw page"));
    }
    void leaveForTheMap() {
        app().changeScreen(kMapScreen);
        ASSERT_TRUE(harness.runUntil([this] { return app().getPage() == 2 && !app().hasEffect(); }, 200, "the map"));
    }
    // Wins is the total since SetUp, not an increase.
    bool waitForTheWin(int wins) {
        return harness.runUntil([&] { return host.wins == wins; }, 100, "the jigsaw's end: " + describe());
    }
    std::string describe() const { return game->describe(); }
    // Shadows lie in the same containers and are skipped. The result is a copy, so pieces may
    // change parent while a caller loops over it; a null holder gives an empty list.
    std::vector<kaJigSawGamePiece*> piecesIn(xuiContainer* holder) const {
        std::vector<kaJigSawGamePiece*> out;
        for (int i = 0; holder != nullptr && i < holder->getChildCount(); ++i) {
            if (holder->getChild(i)->isKindOf(kKindJigSawPiece))
                out.push_back(static_cast<kaJigSawGamePiece*>(holder->getChild(i)));
        }
        return out;
    }
    // A carried piece hangs from the game itself, so it is not found here and gives null.
    kaJigSawGamePiece* piece(const std::wstring& id) const {
        for (kaJigSawGamePiece* p : piecesIn(game->getPieces())) {
            if (p->getName() == id) return p;
        }
        for (kaJigSawGamePiece* p : piecesIn(game->getCompleted())) {
            if (p->getName() == id) return p;
        }
        return nullptr;
    }

    testing_support::JigSawBot bot() { return testing_support::JigSawBot(harness, *game); }

    testing_support::GameHarness harness;
    kaJigSawGame* game = nullptr;
    // Built from harness.app(), so it must stay declared after harness.
    testing_support::RecordingJigSawHost host{harness.app()};
};

}  // namespace lum::jigsaw_test
