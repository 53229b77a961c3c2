#pragma once
// The real application on the real sample archive (game harness), its main
// document bound, a player's profile of the test's own handed in, and the
// match-three page's game, level content and bot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "application/kaApplication.h"
#include "application/kaPlayerProfile.h"
#include "game_harness.h"
#include "match_three_bot.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "minigames/matchthree/kaMatchThreeGameItem.h"
#include "minigames/matchthree/kaMatchThreeGameTile.h"
#include "node_count.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"

namespace lum::minigames_test {

using testing_support::GameHarness;

using testing_support::BotMove;
using testing_support::centreOf;
using testing_support::countNodes;
using testing_support::MatchThreeBot;

class MiniGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        app().loadResources();
        ASSERT_NE(app().getMainDocument(), nullptr);
        app().setCurrentProfile(&profile);
    }
    void TearDown() override { app().setCurrentProfile(nullptr); }

    kaApplication& app() { return game.app(); }
    kaMatchThreeGame* matchThree() { return app().getMatchThreeGame(); }
    kaMatchThreeGameBoard* board() { return matchThree() != nullptr ? matchThree()->getBoard() : nullptr; }
    bool atRest() { return bot.atRest(); }

    // Starts the harbour's match-three from the level flow and waits until
    // the page has faded in and the first fill has landed.
    void startHarbour(bool tutorial) {
        profile.isfirsttimematchthreegame = tutorial;
        ASSERT_TRUE(app().startMiniGame(L"mt_harbour.mtg", L"harbour"));
        ASSERT_TRUE(game.runUntil(
            [&] {
                return !app().isInputBlocked() && matchThree()->getState() != kaMatchThreeGame::kWaitingForFill &&
                       matchThree()->getState() != kaMatchThreeGame::kIdle;
            },
            400, "the match-three page started"));
    }

    GameHarness game{std::chrono::seconds(240)};
    kaPlayerProfile profile;
    MatchThreeBot bot{game, game.app()};
};

}  // namespace lum::minigames_test
