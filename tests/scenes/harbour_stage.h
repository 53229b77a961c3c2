#pragma once
// The real application on the sample archive with its main document bound
// and a player of the test's own, ready to play the harbour scene: the scene
// loaded into the area and its page started, as the map's scene button does
// once the fade to the scene has ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "application/kaPlayerProfile.h"
#include "base/Rect.h"
#include "game_harness.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "scenes/kaLock.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace scenes_test {

constexpr int kEyeSpyPage = 3;
constexpr int kHarbourPieces = 15;
constexpr int kHarbourSets = 10;

class HarbourStage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        app().loadResources();
        ASSERT_NE(app().getEyeSpyArea(), nullptr);
        // The one-time helps stay out of the way unless a test asks for them.
        profile.isfirsttimeeyespy = false;
        profile.isfirsttimehintsak = false;
        profile.isfirsttimefoundlock = false;
        profile.isshownmissedpenalty = true;
        app().setCurrentProfile(&profile);
    }
    void TearDown() override { app().setCurrentProfile(nullptr); }

    lum::kaApplication& app() { return game.app(); }
    lum::kaEyeSpyArea& area() { return *app().getEyeSpyArea(); }

    bool startHarbour() { return startScene(L"harbour"); }
    // Loads the scene, starts its page and waits until its lines are in.
    bool startScene(const std::wstring& name) {
        app().setSceneName(name);
        if (!app().loadEyeSpyScene(name)) return false;
        app().switchPage(kEyeSpyPage);
        // Its screen fades in; then the panel's bar comes up and the lines fade in.
        app().fadeInScreen(8, 0.5f, false);
        return game.runUntil([this] { return area().getMode() == lum::kaEyeSpyArea::kModePlaying; }, 200,
                             "the scene's lines fading in");
    }
    // Leaves for the map, which keeps the scene's progress, and unloads it.
    void leaveHarbour() {
        app().switchPage(2);
        app().loadEyeSpyScene(L"");
    }

    // The scene's pieces in document order, and the centre of one (screen).
    std::vector<lum::kaEyeSpyImage*> pieces() {
        std::vector<lum::kaEyeSpyImage*> out;
        xuiNodeSearch(lum::kKindEyeSpyImage, [&out](lum::xuiNode* n) {
            if (auto* piece = dynamic_cast<lum::kaEyeSpyImage*>(n)) out.push_back(piece);
        });
        return out;
    }
    std::vector<lum::kaLock*> locks() {
        std::vector<lum::kaLock*> out;
        xuiNodeSearch(lum::kKindLock, [&out](lum::xuiNode* n) {
            if (auto* lock = dynamic_cast<lum::kaLock*>(n)) out.push_back(lock);
        });
        return out;
    }
    lum::kaEyeSpyImage* piece(const std::wstring& id) {
        for (lum::kaEyeSpyImage* p : pieces()) {
            if (p->getName() == id) return p;
        }
        return nullptr;
    }
    static lum::Point centreOf(lum::xuiControl* node) {
        const lum::Rect r = node->getRect(true);
        return lum::Point{r.x + r.w / 2, r.y + r.h / 2};
    }
    // Clicks a piece and waits until its animation is over.
    void find(lum::kaEyeSpyImage* p) {
        const lum::Point c = centreOf(p);
        game.click(c.x, c.y);
        game.runUntil([p] { return p->isDone(); }, 100, "the found animation");
    }
    lum::kaPlayerProfile profile;
    testing_support::GameHarness game{std::chrono::seconds(120)};

private:
    template <class F>
    void xuiNodeSearch(int kind, F each) {
        lum::xuiNode* root = app().getSceneDocument() != nullptr ? static_cast<lum::xuiNode*>(&area()) : nullptr;
        if (root == nullptr) return;
        for (lum::xuiNode* n : lum::xuiNodeSearchTraversal().findAll(root, kind)) each(n);
    }
};

}  // namespace scenes_test
