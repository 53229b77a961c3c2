// The item list's slots: the first fill over fixed seeds and pool sizes, the
// wrap past the pool's end, an interactive set among the plain ones, and the
// restore of saved lines, unmatched and out of range ones among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"

namespace {

using namespace lum;

// An interactive set answers its own kind, not the plain set's.
class InteractiveSet : public kaEyeSpySet {
public:
    // A query for the plain set's kind is answered false here unless the control chain knows it,
    // so code that tells the two kinds apart must ask for kKindInteractiveSet.
    bool isKindOf(int kind) const override { return kind == kKindInteractiveSet || engineIsKindOf(kNodeControl, kind); }
};

// Owns a list, its area and the pieces. The list owns the sets it is given, and the raw pointers
// in sets stay usable for as long as the list keeps them as children.
class Pool {
public:
    Pool(int plain, int interactive, uint32_t seed) {
        // The seed is captured by value because the lambda outlives the constructor's parameter. A
        // fixed clock makes the list's random choices repeat from run to run.
        list.setClock([seed] { return seed; });
        list.setArea(&area);
        for (int i = 0; i < interactive + plain; ++i) {
            std::unique_ptr<kaEyeSpySet> set = i < interactive ? std::make_unique<InteractiveSet>()
                                                               : std::make_unique<kaEyeSpySet>();
            set->addLineText(L"line " + std::to_wstring(i));
            // The layout test derives its numbers from this rectangle: a width of 100 gives
            // columns 101 apart, a height of 18 gives rows 19 apart.
            set->setRect(100, 520, 100, 18, false);
            auto piece = std::make_unique<kaEyeSpyImage>();
            // The set gets a bare pointer, so the piece itself has to be kept in pieces, and the
            // pointer is handed over before the unique_ptr is moved away.
            set->addPiece(piece.get());
            pieces.push_back(std::move(piece));
            sets.push_back(list.addChild(std::move(set)));
        }
    }
    // Child positions of the shown slots; -1 for an empty slot.
    std::vector<int> slotPositions() const {
        std::vector<int> positions;
        // Positions are looked up at the time of the call, after any shuffle, and a set shown in
        // two slots gives the same number twice.
        for (kaEyeSpySet* set : list.getSlots()) positions.push_back(set ? list.indexOf(set) : -1);
        return positions;
    }

    kaEyeSpyArea area;
    kaEyeSpyPlaylist list;
    std::vector<kaEyeSpySet*> sets;
    std::vector<std::unique_ptr<kaEyeSpyImage>> pieces;
};

struct FillCase {
    const char* name;
    int plain;
    int interactive;
    std::vector<int> plainPositions;  // slot order, the interactive slot left out
};

class FillSlots : public ::testing::TestWithParam<std::tuple<FillCase, uint32_t>> {};

// A shuffle changes which text sits at a position, but slots are filled in child order after it,
// so the expected positions are the same for each seed.
TEST_P(FillSlots, TakesThePoolInOrderAndWrapsPastItsEnd) {
    const auto& [c, seed] = GetParam();
    Pool pool(c.plain, c.interactive, seed);
    pool.list.fillSlots();
    std::vector<int> plain;
    int interactiveSlots = 0;
    for (int position : pool.slotPositions()) {
        // The test for zero or more sends the -1 of an empty slot to the plain list, which is how
        // the empty pool comes to expect ten times -1.
        if (position >= 0 && position < c.interactive) {
            ++interactiveSlots;
        } else {
            plain.push_back(position);
        }
    }
    EXPECT_EQ(interactiveSlots, c.interactive > 0 ? 1 : 0);
    // The interactive set's swap moves one plain set to slot 0.
    if (c.interactive > 0) std::sort(plain.begin(), plain.end());
    EXPECT_EQ(plain, c.plainPositions);
    EXPECT_EQ(pool.list.getInteractiveCount(), c.interactive);
    // The shuffle keeps the interactive set where the document put it.
    for (int i = 0; i < c.interactive; ++i) EXPECT_TRUE(pool.list.getChild(i)->isKindOf(kKindInteractiveSet));
    // Every set laid out knows its list, area and slot, and fades in after its delay.
    for (int slot = 0; slot < kaEyeSpyPlaylist::kSlotCount; ++slot) {
        kaEyeSpySet* set = pool.list.getSlot(slot);
        // Only the empty pool gets here with nothing to check; the other cases wrap until all ten
        // slots are filled.
        if (set == nullptr) continue;
        EXPECT_EQ(set->getList(), &pool.list);
        EXPECT_EQ(set->getArea(), &pool.area);
        EXPECT_GE(set->getStartDelay(), 0.125f);
        EXPECT_LE(set->getStartDelay(), 0.525f);
        EXPECT_TRUE(set->hasFlags(kNodeAllFlags));
    }
}

// Ten slots are filled in each case. With three plain sets the pool goes round three times and
// slot 9 starts a fourth round at position 0. With one interactive set, nine plain slots take
// positions 1 to 9 and position 10 is left waiting.
const FillCase kFillCases[] = {
    {"TenPlain", 10, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"EightPlainShowTheFirstTwoAgain", 8, 0, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1}},
    {"ElevenWithOneInteractiveSkipNoPlainSet", 10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"ThreePlainWrapRoundAndRound", 3, 0, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}},
    {"AnEmptyPoolLeavesEverySlotEmpty", 0, 0, std::vector<int>(10, -1)},
};

// Five pools times three seeds give fifteen tests. The seed is part of the name because test names
// within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Pools, FillSlots,
                         ::testing::Combine(::testing::ValuesIn(kFillCases), ::testing::Values(1u, 77u, 4242u)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The first fill leaves the cursor at plain position 10. The second takes 10, wraps past the
// interactive set at 0 and goes on with 1 to 8, so position 9 is the one that drops out.
TEST(FillSlotsAgain, TheNextFillGoesOnFromTheCursorAndHidesTheLinesShownBefore) {
    Pool pool(10, 1, 5);
    pool.list.fillSlots();
    const std::vector<int> first = pool.slotPositions();
    pool.list.fillSlots();
    const std::vector<int> second = pool.slotPositions();
    // The plain set after the first ten comes next, then the wrap to the first plain set.
    std::vector<int> plain;
    for (int p : second) {
        // Position 0 is the interactive set, whose slot is random and which is shown in both
        // fills, so it is left out before comparing.
        if (p != 0) plain.push_back(p);
    }
    // Sorting takes away the effect of the interactive set's swap, which can move a plain set out
    // of its slot order.
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(plain, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10}));
    // A line shown before and not now is hidden, its piece frozen.
    for (int p : first) {
        if (std::find(second.begin(), second.end(), p) != second.end()) continue;
        auto* set = static_cast<kaEyeSpySet*>(pool.list.getChild(p));
        EXPECT_FALSE(set->hasFlags(kNodeRender));
        EXPECT_FALSE(set->getPiece(0)->hasFlags(kNodeEvents));
    }
}

// Forty seeds must give more than three different slots, which a fixed slot or one tied to the
// fill order would not.
TEST(FillSlotsAgain, TheInteractiveSetLandsInTheSlotTheGeneratorPicks) {
    std::set<int> slots;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Pool pool(10, 1, seed);
        pool.list.fillSlots();
        const std::vector<int> positions = pool.slotPositions();
        // If the interactive set were in no slot, find would return the end and the distance would
        // be 10. The check that the largest value stays below 10 therefore also proves that each
        // seed placed it.
        slots.insert(static_cast<int>(std::find(positions.begin(), positions.end(), 0) - positions.begin()));
    }
    EXPECT_GT(slots.size(), 3u);
    EXPECT_LT(*slots.rbegin(), 10);
}

// ---- Restoring saved lines ----

struct RestoreCase {
    const char* name;
    std::vector<std::wstring> entries;
    std::vector<int> positions;  // slot -> child position, -1 empty
};

class RestoreState : public ::testing::TestWithParam<RestoreCase> {};

// No fill runs here: makeSlots gives ten empty slots, and whatever is shown afterwards was put
// there by the saved entries alone.
TEST_P(RestoreState, PutsEachMatchedLineInItsSlotAndNothingElse) {
    const RestoreCase& c = GetParam();
    Pool pool(12, 0, 3);
    pool.list.makeSlots();
    pool.list.restoreState(c.entries, false);
    EXPECT_EQ(pool.slotPositions(), c.positions);
}

const RestoreCase kRestoreCases[] = {
    {"MatchedLines", {L"line 3:0", L"line 11:9"}, {3, -1, -1, -1, -1, -1, -1, -1, -1, 11}},
    {"AnUnmatchedTextLeavesItsSlotEmpty", {L"nothing here:2", L"line 1:1"}, {-1, 1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {"OutOfRangeSlotsChangeNothing",
     {L"line 2:10", L"line 2:-1", L"line 2:99999999999", L"line 2", L"line 2:x", L"line 4:5"},
     {-1, -1, -1, -1, -1, 4, -1, -1, -1, -1}},
    {"TheLastColonSplits", {L"line 5:7:3"}, std::vector<int>(10, -1)},
};

INSTANTIATE_TEST_SUITE_P(Entries, RestoreState, ::testing::ValuesIn(kRestoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the set is passed in directly, so only the slot number in the record can turn it away.
TEST(RestoreSlot, ASlotOutOfRangeChangesNothing) {
    Pool pool(3, 0, 1);
    pool.list.makeSlots();
    for (const wchar_t* record : {L"line 0:10", L"line 0:-2", L"no colon"}) pool.list.restoreSlot(record, pool.sets[0]);
    EXPECT_EQ(pool.slotPositions(), std::vector<int>(10, -1));
    // The set's only piece is done before the restore, and the line then comes back already struck
    // through.
    pool.pieces[0]->setDone(true);
    pool.list.restoreSlot(L"line 0:4", pool.sets[0]);
    EXPECT_EQ(pool.list.getSlot(4), pool.sets[0]);
    EXPECT_TRUE(pool.sets[0]->isCleared());
}

// Slots 0 to 2 stay empty, so the layout must not take an empty first slot to mean that there is
// nothing to lay out.
TEST(RestoreState, ARestoredListWhoseFirstSlotIsEmptyIsStillLaidOut) {
    Pool pool(12, 0, 3);
    pool.list.makeSlots();
    pool.list.restoreState({L"line 6:3", L"line 7:7"}, false);
    kaEyeSpySet* third = pool.list.getSlot(3);
    kaEyeSpySet* seventh = pool.list.getSlot(7);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(seventh, nullptr);
    for (kaEyeSpySet* set : {third, seventh}) {
        EXPECT_EQ(set->getList(), &pool.list);
        EXPECT_EQ(set->getArea(), &pool.area);
        EXPECT_TRUE(set->hasFlags(kNodeAllFlags));
    }
    EXPECT_EQ(third->getSlot(), 3);
    // Five slots make a row. Slot 3 is column 3 of the first row, at x 403 and y 520; slot 7 is
    // column 2 of the second row, at x 302 and y 539.
    EXPECT_EQ(third->getRect(false).x, 100 + 3 * 101);
    EXPECT_EQ(third->getRect(false).y, 520);
    EXPECT_EQ(seventh->getRect(false).x, 100 + 2 * 101);
    EXPECT_EQ(seventh->getRect(false).y, 520 + 19);
}

TEST(RestoreState, UnlimitedPlayQueuesASuccessorForEachStruckLine) {
    Pool pool(12, 0, 3);
    pool.list.makeSlots();
    pool.pieces[2]->setDone(true);
    pool.list.restoreSlot(L"line 2:0", pool.sets[2]);
    pool.list.restoreState({L"line 2:0", L"line 3:1"}, true);
    kaEyeSpySet* next = pool.sets[2]->getNextSet();
    ASSERT_NE(next, nullptr);
    // The successor is reserved so that no other slot can take it, but it is not shown yet: the
    // struck line still holds the slot.
    EXPECT_TRUE(next->isTaken());
    EXPECT_FALSE(pool.list.isShown(next));
    EXPECT_EQ(pool.sets[3]->getNextSet(), nullptr);
}

}  // namespace
