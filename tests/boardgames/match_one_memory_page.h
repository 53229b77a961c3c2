#pragma once
// What the match-one and memory pairs fixtures share: the real application
// on a sample archive (the built one, or an edited copy's pair) with its
// main document bound, and a level's mini-game started as the level flow
// starts it, up to its page faded in; or the game as a prepared player
// starts it, from the main menu's adventure button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "application/kaApplication.h"
#include "game_harness.h"
#include "player_game.h"
#include "surface_counter.h"

namespace lum::board_game_test {

constexpr int kMainMenuPage = 1;  // entering it unloads every mini-game
constexpr int kMapPage = 2;       // entering it unloads nothing

class BoardGamePage : public ::testing::Test {
protected:
    void open(const std::string& pairDir = std::string()) {
        game_ = pairDir.empty() ? std::make_unique<testing_support::GameHarness>()
                                : std::make_unique<testing_support::GameHarness>(pairDir);
        ASSERT_TRUE(game_->started());
        game_->stopSplashSequence();
        app().loadResources();
    }
    // The game as a prepared player starts it (tests/fixtures/profiles), up
    // to the main menu.
    void openAsPlayer(const std::string& profile) {
        players_test::preparePlayer(home_.path(), profile);
        player_ = std::make_unique<players_test::PlayerGame>(home_.path());
        ASSERT_TRUE(player_->toMainMenu());
        ASSERT_NE(app().getCurrentProfile(), nullptr);
    }
    // The adventure button, which goes on with the level's mini-game; the
    // first visit's help closed by its OK button.
    void continueAdventure(int page, const wchar_t* helpOk) {
        player_->press(L"mmadventure");
        ASSERT_TRUE(game().runUntil([&] { return app().getPage() == page && !app().isInputBlocked(); }, 300,
                                    "the game's page"));
        ASSERT_TRUE(game().runUntil([&] { return !app().hasEffect(); }, 100, "the help's effect"));
        player_->press(helpOk);
    }
    bool isOpen(const wchar_t* dialog) { return player_->isOpen(dialog); }
    void TearDown() override {
        if (game_) app().unbindMainDocument();
    }
    void enter(const std::wstring& file, const std::wstring& scene, int page) {
        ASSERT_TRUE(app().startMiniGame(file, scene));
        ASSERT_TRUE(game().runUntil([&] { return app().getPage() == page && !app().isInputBlocked(); }, 200,
                                    "the game's page"));
    }
    // Out to the map and back: the game starts again on the content it has.
    void leaveAndComeBack(int page) {
        app().switchPage(kMapPage);
        game().step();
        app().switchPage(page);
    }

    // Twenty rounds, each played on the page and ended by the main menu, which
    // unloads the game: the live surface count stays where it was.
    void expectRoundsKeepTheSurfaceCount(const std::function<void(int round)>& play) {
        app().switchPage(kMainMenuPage);
        game().step();
        testing_support::SurfaceCounter surfaces;
        const int before = surfaces.live();
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(round);
            play(round);
            app().switchPage(kMainMenuPage);
            game().step();
            EXPECT_EQ(surfaces.live(), before);
        }
    }

    testing_support::GameHarness& game() { return player_ ? player_->game() : *game_; }
    kaApplication& app() { return game().app(); }

private:
    testing_support::TempDir home_;
    std::unique_ptr<players_test::PlayerGame> player_;
    std::unique_ptr<testing_support::GameHarness> game_;
};

}  // namespace lum::board_game_test
