#pragma once
// What the match-one and memory pairs fixtures share: the real application
// on a sample archive (the built one, or an edited copy's pair) with its
// main document bound, and a level's mini-game started as the level flow
// starts it, up to its page faded in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "application/kaApplication.h"
#include "game_harness.h"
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

    testing_support::GameHarness& game() { return *game_; }
    kaApplication& app() { return game_->app(); }

private:
    std::unique_ptr<testing_support::GameHarness> game_;
};

}  // namespace lum::board_game_test
