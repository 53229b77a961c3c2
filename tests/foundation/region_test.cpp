/*
 * Exercises rectangle arithmetic and region building by comparing exact member lists, covered
 * areas or single pixels with expected values. Small helpers build a region by adding rectangles
 * in order and then measure it through its member list. The area helper relies on members not
 * overlapping, which another helper checks pair by pair. The randomized test compares regions with
 * a plain list of the rectangles that went in. A final test copies one input event over another.
 */
#include <gtest/gtest.h>

#include "driver/InputEvent.h"
#include "base/Random.h"
#include "base/Region.h"

namespace {

using lum::Rect;
using lum::Region;

Region regionOf(std::initializer_list<Rect> rects) {
    Region r;
    for (const Rect& rect : rects) r.addRect(rect);
    return r;
}

// Widening the width to long keeps the product from being computed in int. The sum equals the
// number of covered pixels only while members are disjoint, since an overlap would count twice.
long area(const Region& r) {
    long total = 0;
    for (const Rect& m : r.rects()) total += long(m.w) * m.h;
    return total;
}

bool pixelIn(const Region& r, int x, int y) {
    for (const Rect& m : r.rects()) {
        if (m.contains(x, y)) return true;
    }
    return false;
}

// Starting j after i compares each pair once and never a member with itself, so regions with no
// member or one member pass.
bool membersDisjoint(const Region& r) {
    for (size_t i = 0; i < r.rects().size(); ++i) {
        for (size_t j = i + 1; j < r.rects().size(); ++j) {
            if (!r.rects()[i].intersection(r.rects()[j]).isEmpty()) return false;
        }
    }
    return true;
}

TEST(Rect, IntersectAndUnite) {
    Rect a{0, 0, 100, 50};
    // The right edge is min(100, 150) = 100 and the bottom min(50, 125) = 50, so from corner (50,
    // 25) the size is 50 by 25.
    EXPECT_EQ(a.intersection({50, 25, 100, 100}), (Rect{50, 25, 50, 25}));
    EXPECT_EQ(a.intersection({200, 0, 10, 10}), (Rect{200, 0, 0, 10}));  // negative width raised to 0
    EXPECT_EQ(a.intersection({10, 10, 0, 5}), Rect{});                   // empty other
    Rect u = a;
    u.unite({150, 60, 10, 10});
    EXPECT_EQ(u, (Rect{0, 0, 160, 70}));
    // An empty operand on either side leaves the other rectangle as it was, rather than stretching
    // the bounds to its corner.
    u.unite(Rect{});
    EXPECT_EQ(u, (Rect{0, 0, 160, 70}));
    Rect empty;
    empty.unite({5, 5, 1, 1});
    EXPECT_EQ(empty, (Rect{5, 5, 1, 1}));
}

TEST(Region, AddingInsideAMemberChangesNothing) {
    Region r = regionOf({{0, 0, 100, 100}});
    r.addRect({10, 10, 20, 20});
    ASSERT_EQ(r.rects().size(), 1u);
    EXPECT_EQ(r.rects()[0], (Rect{0, 0, 100, 100}));
}

TEST(Region, TouchingRectsWithAFullEdgeMerge) {
    EXPECT_EQ(regionOf({{0, 0, 100, 10}, {0, 10, 100, 10}}).rects(), std::vector<Rect>({{0, 0, 100, 20}}));
    EXPECT_EQ(regionOf({{0, 0, 10, 50}, {10, 0, 20, 50}}).rects(), std::vector<Rect>({{0, 0, 30, 50}}));
}

TEST(Region, PartialOverlapKeepsTheNewRectWhole) {
    Region r = regionOf({{0, 0, 100, 100}, {50, 50, 100, 100}});
    // The older rectangle is the one that gets cut, and the new one goes to the end of the list.
    EXPECT_EQ(r.rects().back(), (Rect{50, 50, 100, 100}));
    EXPECT_EQ(area(r), 100 * 100 + 100 * 100 - 50 * 50);
    EXPECT_TRUE(membersDisjoint(r));
    // A rect in the middle cuts its container into eight pieces, which merge again.
    Region ring = regionOf({{0, 0, 30, 30}, {10, 10, 10, 10}});
    EXPECT_EQ(area(ring), 900);
    EXPECT_LE(ring.rects().size(), 5u);
}

TEST(Region, ClampAndIntersect) {
    // On the 800 by 600 screen the first rectangle loses 10 columns and 40 rows, the second starts
    // at the first column outside and disappears, and the third keeps 100 columns and 5 rows.
    Region r = regionOf({{-10, 590, 50, 50}, {800, 0, 10, 10}, {700, -5, 200, 10}});
    r.clampToScreen();
    EXPECT_EQ(r.rects(), std::vector<Rect>({{0, 590, 40, 10}, {700, 0, 100, 5}}));

    Region a = regionOf({{0, 0, 10, 10}});
    a.intersect(regionOf({{20, 20, 10, 10}}));
    EXPECT_TRUE(a.isEmpty());

    Region b = regionOf({{0, 0, 100, 100}});
    b.intersect(regionOf({{50, 50, 100, 10}, {0, 90, 10, 100}}));
    EXPECT_EQ(area(b), 50 * 10 + 10 * 10);

    Region c = regionOf({{0, 0, 10, 10}, {20, 0, 10, 10}}).intersectedWith({5, 0, 20, 5});
    EXPECT_EQ(c.rects(), std::vector<Rect>({{5, 0, 5, 5}, {20, 0, 5, 5}}));
    c.offset(3, 4);
    EXPECT_EQ(c.rects()[0], (Rect{8, 4, 5, 5}));
}

// Random rectangles, checked pixel by pixel against a plain bitmap.
TEST(Region, PropertiesHoldForRandomRectangles) {
    lum::seedGameRandom(2024);
    auto randomRect = [] {
        // Positions start at -50 and sizes at 0, so empty and partly off-screen rectangles turn up
        // too. Braces evaluate left to right, which keeps the sequence repeatable for the seed.
        return Rect{lum::gameRandom() % 900 - 50, lum::gameRandom() % 700 - 50, lum::gameRandom() % 200,
                    lum::gameRandom() % 200};
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Region r;
        std::vector<Rect> added;
        for (int i = 0; i < 12; ++i) {
            added.push_back(randomRect());
            r.addRect(added.back());
        }
        Rect cut = randomRect();
        // The subtraction gives a separate region and must leave r untouched, because r is still
        // compared with the full list below.
        Region without = r.subtractRect(cut);
        r.clampToScreen();
        Region clampedWithout = without;
        clampedWithout.clampToScreen();
        ASSERT_TRUE(membersDisjoint(r));
        ASSERT_TRUE(membersDisjoint(without));
        for (const Rect& m : r.rects()) {
            ASSERT_TRUE((Rect{0, 0, 800, 600}).contains(m));
        }
        for (int y = 0; y < 600; y += 7) {
            for (int x = 0; x < 800; x += 7) {
                bool inAdded = false;
                for (const Rect& a : added) inAdded = inAdded || a.contains(x, y);
                ASSERT_EQ(pixelIn(r, x, y), inAdded) << x << "," << y;
                ASSERT_EQ(pixelIn(clampedWithout, x, y), inAdded && !cut.contains(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(InputEvent, CopyTakesThePayloadOfTheType) {
    lum::InputEvent in;
    in.type = lum::kInputButtonDown;
    in.button = {0, 1, 1, 120, -7};
    lum::InputEvent out;
    // The target starts as a key event with other values, so leftovers from its old payload would
    // show.
    out.type = lum::kInputKeyDown;
    out.key = {9, 9, 99, 99, 99};
    lum::copyEvent(out, in);
    EXPECT_EQ(out.type, lum::kInputButtonDown);
    EXPECT_EQ(out.button.button, 1);
    EXPECT_EQ(out.button.x, 120);
    EXPECT_EQ(out.button.y, -7);
}

}  // namespace
