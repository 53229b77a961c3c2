#pragma once
// The tile games on the real application and the real sample archive: the
// main document bound, a level file of the archive loaded and put in its
// page in place of the placeholder (as the level loader does), the page
// switched to, the game started on a fixed seed, and a recording host in
// place of the application's win hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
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

// A game page of the bound main document with one level file in it.
template <class Game, class Level>
class TileStage {
public:
    TileStage(testing_support::GameHarness& game, int page, int gameKind, const wchar_t* placeholder)
        : game_(game), page_(page) {
        game.stopSplashSequence();
        if (!app().areResourcesLoaded()) app().loadResources();
        app().releaseSplashScreens();  // the title's animation would draw over the page
        node = dynamic_cast<Game*>(kaApplication::findFirstByType(gameKind, app().getMainDocument()));
        placeholder_ = dynamic_cast<xuiControl*>(findNode(placeholder, kNodeControl, node));
    }
    ~TileStage() {
        if (node != nullptr) node->clear();
        unload();
    }
    TileStage(const TileStage&) = delete;
    TileStage& operator=(const TileStage&) = delete;

    kaApplication& app() { return game_.app(); }

    // The level file's content in the page, the page shown; false when something is missing.
    bool load(const std::wstring& file, int levelKind) {
        if (node == nullptr || placeholder_ == nullptr) return false;
        document_ = game_.loadDocument(file);
        if (!document_) return false;
        level = dynamic_cast<Level*>(kaApplication::detachFirstOfType(document_.get(), levelKind));
        if (level == nullptr) return false;
        auto* parent = dynamic_cast<xuiContainer*>(placeholder_->getParent());
        heldPlaceholder_ = parent->replaceChild(placeholder_, std::unique_ptr<xuiControl>(level));
        node->setLevelRoot(level);
        node->setHost(&host);
        app().switchPage(page_);
        return game_.runUntil([this] { return !app().hasEffect(); }, 200, "the page fading in");
    }
    void start(const std::wstring& scene, unsigned seed = 7) {
        seedGameRandom(seed);
        node->start(scene);
        game_.step();
    }
    int score() { return app().getScore() != nullptr ? app().getScore()->getScore() : 0; }

    Game* node = nullptr;
    Level* level = nullptr;
    RecordingHost host;

private:
    void unload() {
        if (!heldPlaceholder_ || level == nullptr) return;
        auto* parent = dynamic_cast<xuiContainer*>(level->getParent());
        if (parent != nullptr) (void)parent->replaceChild(level, std::move(heldPlaceholder_));
        if (node != nullptr) node->setLevelRoot(nullptr);
    }

    testing_support::GameHarness& game_;
    int page_;
    xuiControl* placeholder_ = nullptr;
    std::unique_ptr<xuiControl> heldPlaceholder_;
    std::unique_ptr<xuiDocument> document_;
};

}  // namespace lum::gridgames_test
