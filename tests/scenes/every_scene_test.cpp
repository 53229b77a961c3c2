// Every hidden-object scene of the sample, played the way a player plays it:
// each lock clicked at its place, then the listed lines' pieces clicked (an
// interactive line's item carried to its end) until ten lines are struck,
// with cleared lines taking their successors from the pool. A scene that
// can't be finished this way (a piece out of reach, a set that never comes
// up, a lock that can't be picked) fails here by name.
#include <gtest/gtest.h>

#include <string>

#include "Text.h"
#include "harbour_stage.h"
#include "scenes/kaInteractiveSet.h"
#include "scenes/kaInteractiveStartItem.h"

namespace {

using namespace lum;
using scenes_test::HarbourStage;

// Lines a campaign visit counts as the scene done.
constexpr int kLinesPerScene = 10;

class EveryScene : public HarbourStage, public ::testing::WithParamInterface<const wchar_t*> {
protected:
    // Clicks every unfound piece of every listed plain line and carries an
    // interactive line's start item to its end; false when there was nothing
    // left to click.
    bool clickTheListedLines() {
        bool clicked = false;
        for (kaEyeSpySet* set : area().getList()->getSlots()) {
            if (set == nullptr || set->isCleared()) continue;
            if (dynamic_cast<kaInteractiveSet*>(set) != nullptr) {
                clicked = carryToItsEnd(set) || clicked;
                continue;
            }
            for (int i = 0; i < set->getPieceCount(); ++i) {
                kaEyeSpyImage* p = set->getPiece(i);
                if (p->isFound()) continue;
                find(p);
                EXPECT_TRUE(p->isFound()) << platform::toUtf8(p->getName());
                clicked = true;
            }
        }
        return clicked;
    }
    // A campaign visit counts the pair's line among its ten.
    bool carryToItsEnd(kaEyeSpySet* set) {
        auto* start = dynamic_cast<kaInteractiveStartItem*>(set->getPiece(0));
        if (start == nullptr || start->isFound() || start->getEndItem() == nullptr) return false;
        const Point from = centreOf(start);
        const Point to = centreOf(start->getEndItem());
        game.click(from.x, from.y);
        game.move(to.x, to.y);
        game.click(to.x, to.y);
        EXPECT_TRUE(start->isFound()) << platform::toUtf8(start->getName());
        return true;
    }
};

TEST_P(EveryScene, LocksPickedAndTenLinesStruckByClicks) {
    profile.lockhint = 6;
    ASSERT_TRUE(startScene(GetParam()));
    for (kaLock* lock : locks()) {
        const Point c = centreOf(lock);
        game.click(c.x, c.y);
        EXPECT_TRUE(lock->isPicked()) << platform::toUtf8(lock->getName());
        game.step(60);
    }
    for (int round = 0; round < 20 && profile.pickedobjectslevels < kLinesPerScene; ++round) {
        if (!clickTheListedLines()) game.step(25);  // successors fading in
        game.step(5);
    }
    EXPECT_EQ(profile.pickedobjectslevels, kLinesPerScene);
}

INSTANTIATE_TEST_SUITE_P(Sample, EveryScene,
                         ::testing::Values(L"harbour",     //
                                           L"bakery",      // Hob's Bakery
                                           L"market",      // Saturday Market
                                           L"library",     // Moorside Library
                                           L"greenhouse",  //
                                           L"lighthouse",  //
                                           L"clocktower",  //
                                           L"workshop",    //
                                           L"attic"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return platform::toUtf8(info.param);
                         });

}  // namespace
