#pragma once
// The tile games on the real application and the real sample archive: the
// main document bound, a level file of the archive started through the
// level flow (its loader puts it in the page, the page fades in and its
// starter starts it), started again on a fixed seed where a test needs one,
// and a recording host in place of the application's win hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "base/Random.h"
#include "game_harness.h"
#include "minigames/kaGridGameHost.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"

namespace lum::gridgames_test {

class RecordingHost : public kaGridGameHost {
public:
    void setPdaButtonsEnabled(bool enabled) override {
        ++buttonCalls;
        buttonsEnabled = enabled;
    }
    void onMiniGameWon() override { ++wins; }

    int wins = 0;
    int buttonCalls = 0;
    bool buttonsEnabled = true;
};

// A tile game's page of the bound main document, with a level started
// through the application's level flow (loader, screen change, starter) for a
// player's profile of the test's own.
template <class Game, class Level>
class TileStage {
public:
    TileStage(testing_support::GameHarness& game, int page) : game_(game), page_(page) {
        game.stopSplashSequence();
        if (!app().areResourcesLoaded()) app().loadResources();
        app().releaseSplashScreens();  // the title's animation would draw over the page
        node = dynamic_cast<Game*>(app().getPageNode(page));
        profile.isfirsttimetilegame = false;
        profile.isfirsttimetilerotgame = false;
        app().setCurrentProfile(&profile);
    }
    ~TileStage() { app().setCurrentProfile(nullptr); }
    TileStage(const TileStage&) = delete;
    TileStage& operator=(const TileStage&) = delete;

    kaApplication& app() { return game_.app(); }

    // The level file in the page and the page faded in and started; false
    // when something is missing. The recording host then takes the win.
    bool load(const std::wstring& file, const std::wstring& scene) {
        if (node == nullptr || !app().startMiniGame(file, scene)) return false;
        if (!game_.runUntil([this] { return app().getPage() == page_ && !app().hasEffect(); }, 400,
                            "the game's page fading in"))
            return false;
        level = node->getLevelRoot();
        node->setHost(&host);
        return level != nullptr;
    }
    // Started again on a fixed seed.
    void start(const std::wstring& scene, unsigned seed = 7) {
        seedGameRandom(seed);
        node->start(scene);
        game_.step();
    }
    int score() { return app().getScore() != nullptr ? app().getScore()->getScore() : 0; }

    Game* node = nullptr;
    Level* level = nullptr;
    RecordingHost host;
    kaPlayerProfile profile;

private:
    testing_support::GameHarness& game_;
    int page_;
};

}  // namespace lum::gridgames_test
