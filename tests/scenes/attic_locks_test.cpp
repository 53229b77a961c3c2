// The attic hides three locks where the panel has two icons, so the third
// lock picked finds no free slot: it is counted all the same, lights no icon
// and fades out where it was found rather than flying off to the corner.
#include <gtest/gtest.h>

#include <vector>

#include "harbour_stage.h"
#include "widgets/kaPda.h"

namespace {

using namespace lum;
using scenes_test::HarbourStage;

class AtticLocks : public HarbourStage {
protected:
    void SetUp() override {
        HarbourStage::SetUp();
        profile.lockhint = 6;  // no hidden-locks hint in the way
        ASSERT_TRUE(startScene(L"attic"));
        attic = locks();
        ASSERT_EQ(attic.size(), 3u);
    }
    // Clicks the lock and follows it, frame by frame, until it is collected;
    // the centres it passed through.
    std::vector<Point> pickAndFollow(kaLock* lock) {
        std::vector<Point> path;
        const Point c = centreOf(lock);
        game.click(c.x, c.y);
        EXPECT_TRUE(lock->isPicked());
        for (int i = 0; i < 80 && lock->getState() != kaKey::kCollected; ++i) {
            path.push_back(centreOf(lock));
            game.step();
        }
        EXPECT_EQ(lock->getState(), kaKey::kCollected);
        return path;
    }
    kaPda& pda() { return *app().getPda(); }

    std::vector<kaLock*> attic;
};

TEST_F(AtticLocks, TheThirdLockIsCountedLightsNoIconAndFadesWhereItWasFound) {
    for (int slot = 0; slot < kaPda::kLockIcons; ++slot) {
        pickAndFollow(attic[slot]);
        EXPECT_EQ(attic[slot]->getSlot(), slot);
        ASSERT_NE(pda().getLockIcon(slot), nullptr);
        EXPECT_TRUE(pda().getLockIcon(slot)->hasFlags(kNodeShownBits));
    }
    game.step(20);  // the icons' fade in is over
    EXPECT_EQ(profile.locks, 2);

    kaLock* third = attic[2];
    const Rect place = third->getRect(true);
    const std::vector<Point> path = pickAndFollow(third);
    EXPECT_EQ(third->getSlot(), kaLock::kNoSlot);
    EXPECT_EQ(profile.locks, 3);
    // No icon of its own, and neither lit icon starts its fade again.
    for (int slot = 0; slot < kaPda::kLockIcons; ++slot)
        EXPECT_FLOAT_EQ(pda().getLockIcon(slot)->getAlpha(), 1.0f) << "icon " << slot;
    // It pulses and fades on its own spot: its centre never leaves it.
    ASSERT_FALSE(path.empty());
    for (const Point& p : path) EXPECT_TRUE(place.contains(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_FALSE(third->hasFlags(kNodeShownBits));
}

}  // namespace
