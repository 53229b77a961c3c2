#pragma once
// The moves of a player of the picture games on the real application: a copy
// carried from the tray to its home, every difference clicked in the picture
// that lacks it.
#include <gtest/gtest.h>

#include <vector>

#include "game_harness.h"
#include "minigames/place/kaPlaceGame.h"
#include "minigames/place/kaPlaceGameObject.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "minigames/spotdiff/kaSpotDiffObject.h"

namespace lum::picturegames_test {

inline Point centreOf(xuiControl* control) {
    const Rect r = control->getRect(true);
    return Point{r.x + r.w / 2, r.y + r.h / 2};
}

// Picks the first copy of the tray up with a click, carries it in four
// moves and drops it with a click on its home.
inline void placeNext(testing_support::GameHarness& game, kaPlaceGame* place) {
    ASSERT_FALSE(place->getTray().empty()) << game.describe();
    kaPlaceGameObject* copy = place->getTray().front();
    const Point from = centreOf(copy);
    const Rect home = copy->getHome();
    game.press(from.x, from.y);
    game.step();
    game.release(from.x, from.y);
    ASSERT_EQ(place->getDragged(), copy) << game.describe();
    for (int i = 1; i <= 4; ++i) {
        game.move(from.x + (home.x + home.w / 2 - from.x) * i / 4, from.y + (home.y + home.h / 2 - from.y) * i / 4);
        game.step();
    }
    game.press(home.x + home.w / 2, home.y + home.h / 2);
    game.step();
    game.release(home.x + home.w / 2, home.y + home.h / 2);
    game.step();
    ASSERT_TRUE(copy->isPlaced()) << game.describe();
}

inline void spotAll(testing_support::GameHarness& game, kaSpotDiffGame* spot) {
    for (kaSpotDiffObject* d : std::vector<kaSpotDiffObject*>(spot->getActive())) {
        Point p = centreOf(d);
        p.x += d->getSide() == 1 ? -kaSpotDiffGame::kPictureOffset : kaSpotDiffGame::kPictureOffset;
        game.click(p.x, p.y);
        game.step();
        ASSERT_TRUE(d->isFound()) << game.describe();
    }
}

}  // namespace lum::picturegames_test
