#pragma once
// A silhouette game player: it clicks the picture object of the first
// silhouette in the tray and waits until it has faded onto its copy.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "minigames/silhouette/kaSilhouetteGame.h"
#include "minigames/silhouette/kaSilhouetteGameObject.h"

namespace testing_support {

class SilhouetteBot {
public:
    explicit SilhouetteBot(GameHarness& game) : game_(game) {}

    void findNext() {
        lum::kaSilhouetteGame* sil = game_.app().getSilhouetteGame();
        ASSERT_FALSE(sil->getPanelList().empty());
        const int before = sil->countRemaining();
        const lum::Rect r = sil->getPanelList().front()->getPartner()->getRect(true);
        game_.click(r.x + r.w / 2, r.y + r.h / 2);
        ASSERT_TRUE(game_.runUntil([&] { return sil->countRemaining() == before - 1; }, 300, "a silhouette found"));
    }
    void findAll() {
        lum::kaSilhouetteGame* sil = game_.app().getSilhouetteGame();
        for (int guard = sil->countRemaining(); guard > 0 && sil->countRemaining() > 0; --guard) {
            findNext();
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

private:
    GameHarness& game_;
};

}  // namespace testing_support
