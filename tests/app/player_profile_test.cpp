// The player profile: its defaults, its scene and lock book-keeping, and the
// text forms the save file stores.
#include <gtest/gtest.h>

#include "application/kaPlayerProfile.h"
#include "base/Exception.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "tree/xuiContainer.h"

namespace lum {
namespace {

// Each field is compared through a name and value table, so a failure prints which default is off.
// The kind checks go through isKindOf, which has to accept the object's own kind 180 as well as
// the control kind.
TEST(PlayerProfile, ANewPlayersDefaults) {
    kaPlayerProfile p;
    EXPECT_EQ(p.getTypeId(), 180);
    EXPECT_TRUE(p.isKindOf(180));
    EXPECT_TRUE(p.isKindOf(kNodeControl));
    EXPECT_FALSE(p.isKindOf(kNodeContainer));

    // The values are copied into the table as it is built, so a later change to the profile would
    // not show up here.
    const std::pair<const char*, int> numbers[] = {
        {"gender", p.gender},
        {"unlimitedmode", p.unlimitedmode},
        {"clues", p.clues},
        {"besttotalscore", p.besttotalscore},
        {"level", p.level},
        {"levels", p.levels},
        {"maxbonusgamelevel", p.maxbonusgamelevel},
        {"bonusgamelevel", p.bonusgamelevel},
        {"gamesplayed", p.gamesplayed},
        {"score", p.score},
        {"levelscore", p.levelscore},
        {"objects", p.objects},
        {"perfectsearch", p.perfectsearch},
        {"lockhint", p.lockhint},
        {"locks", p.locks},
        {"totalLocks", p.totalLocks},
        {"finalpuzzle", p.finalpuzzle},
    };
    // Matched to the table above by position, not by name: a field inserted there needs its value
    // at the same index here. The entries other than 0 are level 1, levels 1, maxbonusgamelevel 6,
    // bonusgamelevel 1 and totalLocks 50.
    const int expected[] = {0, 0, 0, 0, 1, 1, 6, 1, 0, 0, 0, 0, 0, 0, 0, 50, 0};
    // The bound comes from the first table, so a shorter list of expected values would be read
    // past its end.
    for (size_t i = 0; i < std::size(numbers); ++i) EXPECT_EQ(numbers[i].second, expected[i]) << numbers[i].first;
    EXPECT_EQ(p.time, 0.0f);
    EXPECT_EQ(p.leveltime, 0.0f);
    EXPECT_TRUE(p.username.empty());

    const std::pair<const char*, bool> flagsSet[] = {
        {"isfirsttimemap", p.isfirsttimemap},
        {"isnewlevel", p.isnewlevel},
        {"isfirsttimeeyespy", p.isfirsttimeeyespy},
        {"isfirsttimetilegame", p.isfirsttimetilegame},
        {"isfirsttimetilerotgame", p.isfirsttimetilerotgame},
        {"isfirsttimewordsearchgame", p.isfirsttimewordsearchgame},
        {"firstTimeWordJumble", p.firstTimeWordJumble},
        {"isfirsttimematchonegame", p.isfirsttimematchonegame},
        {"isfirsttimematchtwogame", p.isfirsttimematchtwogame},
        {"isfirsttimematchthreegame", p.isfirsttimematchthreegame},
        {"isfirsttimejigsaw", p.isfirsttimejigsaw},
        {"isfirsttimestdgame", p.isfirsttimestdgame},
        {"isfirsttimeplacegame", p.isfirsttimeplacegame},
        {"isfirsttimefoundlock", p.isfirsttimefoundlock},
        {"isfirsttimehintsak", p.isfirsttimehintsak},
        {"isfirsttimehintunlimited", p.isfirsttimehintunlimited},
    };
    for (const auto& [name, value] : flagsSet) EXPECT_TRUE(value) << name;
    const std::pair<const char*, bool> flagsClear[] = {
        {"isfirsttimerestartgame", p.isfirsttimerestartgame},
        {"playingUnlimited", p.playingUnlimited},
        {"isgamerestarted", p.isgamerestarted},
        {"isunlimitedsafunlocked", p.isunlimitedsafunlocked},
        {"isunlimitedbonusunlocked", p.isunlimitedbonusunlocked},
        {"isfinalpuzzle", p.isfinalpuzzle},
        {"isminigame", p.isminigame},
        {"islocksallfound", p.islocksallfound},
        {"isshownmissedpenalty", p.isshownmissedpenalty},
        {"isimmediateexit", p.isimmediateexit},
    };
    for (const auto& [name, value] : flagsClear) EXPECT_FALSE(value) << name;
}

TEST(PlayerProfile, SetsInLocationsTextForm) {
    kaPlayerProfile p;
    // The stored keys carry the prefix "unlimited_", and formatting cuts a key after its first
    // underscore. "unlimited_old_mill" is therefore written as "old_mill", with the underscore
    // inside the name kept.
    p.initSetsInLocations({{L"old_mill", 3}, {L"harbour", 0}}, 0);
    p.initSetsInLocations({{L"ignored", 5}}, 1);
    EXPECT_EQ(p.formatSetsInLocations(), L"harbour:0,old_mill:3");
    EXPECT_EQ(p.sumSetsInLocations(0), 3);
    // With index 1 the init call stores nothing: the count under the full, prefixed key is 0, not
    // 5.
    EXPECT_EQ(p.getSetsInLocation(1, L"unlimited_ignored"), 0);

    // Round trip: parsing the formatted text has to rebuild the same map, prefix included.
    p.parseSetsInLocations(L"harbour:0,old_mill:3", 1);
    EXPECT_EQ(p.setsInLocations[1], p.setsInLocations[0]);

    struct Case {
        const wchar_t* text;
        std::map<std::wstring, int> entries;
    };
    // Empty pieces between commas are skipped. The name ends at the first colon and the count
    // starts after the last, so "mill:a:7" drops the "a". Without a colon the whole piece serves
    // as both name and count, as "12" shows.
    const Case cases[] = {
        {L"mill:4,,bay:2,", {{L"unlimited_mill", 4}, {L"unlimited_bay", 2}}},
        {L"mill:a:7", {{L"unlimited_mill", 7}}},  // the count after the last colon
        {L"12", {{L"unlimited_12", 12}}},         // no colon: the leading integer
        {L"mill:x", {{L"unlimited_mill", 0}}},    // not a number
        {L"", {}},
    };
    for (const Case& c : cases) {
        kaPlayerProfile q;
        q.parseSetsInLocations(c.text, 0);
        EXPECT_EQ(q.setsInLocations[0], c.entries) << std::string(c.text, c.text + wcslen(c.text));
    }
    // A later value replaces an earlier one; a key without "_" is written whole,
    // in the order of the keys.
    kaPlayerProfile r;
    r.parseSetsInLocations(L"mill:1,mill:5", 0);
    // Written straight into the map, so the key gets no prefix. Sorting uses the stored keys:
    // "plain" comes before "unlimited_mill", although "mill" would sort before "plain" in the
    // text.
    r.setsInLocations[0][L"plain"] = 2;
    EXPECT_EQ(r.formatSetsInLocations(), L"plain:2,mill:5");
}

TEST(PlayerProfile, PickedLocksTextFormAndSlots) {
    kaPlayerProfile p;
    p.parsePickedLocks(L"mill:lock1,,harbour:lock2", 0);
    EXPECT_EQ(p.lockSlots[0], (std::map<std::wstring, std::wstring>{{L"mill", L"lock1"}, {L"harbour", L"lock2"}}));
    EXPECT_EQ(p.formatPickedLocks(0), L"harbour:lock2,mill:lock1");
    // As with the set counts, what stands between the first and the last colon is dropped, here
    // the "a".
    p.parsePickedLocks(L"mill:a:b", 1);
    EXPECT_EQ(p.lockSlots[1], (std::map<std::wstring, std::wstring>{{L"mill", L"b"}}));
    // Parsing empties the slot first.
    p.parsePickedLocks(L"bay:c", 0);
    EXPECT_EQ(p.formatPickedLocks(0), L"bay:c");

    kaPlayerProfile q;
    // Asking for a free slot also writes: it leaves an empty entry for the location in the slot it
    // returns, which formats as "harbour:" with nothing after the colon.
    EXPECT_EQ(q.freeLockSlot(L"harbour"), 0);
    EXPECT_EQ(q.formatPickedLocks(0), L"harbour:");
    // 2 means that no slot is available. An empty location gets the same answer as a location with
    // both slots taken.
    EXPECT_EQ(q.freeLockSlot(L""), 2);

    xuiImage first, second, other;
    first.setName(L"lock1");
    second.setName(L"lock2");
    other.setName(L"lock3");
    q.pickLock(L"harbour", &first, q.freeLockSlot(L"harbour"));
    EXPECT_TRUE(q.isLockPicked(0, L"harbour"));
    EXPECT_EQ(q.freeLockSlot(L"harbour"), 1);
    EXPECT_EQ(q.formatPickedLocks(1), L"harbour:");
    q.pickLock(L"harbour", &second, 1);
    EXPECT_EQ(q.freeLockSlot(L"harbour"), 2);
    // Both slots of the location are searched by lock name: "lock2" sits in slot 1 and matches,
    // "lock3" is in neither.
    EXPECT_TRUE(q.isLockPickedHere(L"harbour", &second));
    EXPECT_FALSE(q.isLockPickedHere(L"harbour", &other));
    EXPECT_FALSE(q.isLockPicked(0, L"mill"));
    try {
        // Passing on the 2 that stands for "no free slot" throws. The message and the line number
        // carried by the exception are both pinned, so moving the throwing code must not change
        // the 790.
        q.pickLock(L"harbour", &other, 2);
        ADD_FAILURE() << "no exception";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.message(), "All lock already collected!");
        EXPECT_EQ(e.line(), 790);
    }
    // An empty location or a null lock is ignored without an exception. The check below uses
    // count, because operator[] would itself insert the entry it looks for.
    q.pickLock(L"", &other, 0);
    q.pickLock(L"mill", nullptr, 0);
    EXPECT_EQ(q.lockSlots[0].count(L"mill"), 0u);
    q.unpickLock(1, L"harbour");
    EXPECT_FALSE(q.isLockPicked(1, L"harbour"));
    q.clearPickedLocks();
    EXPECT_TRUE(q.lockSlots[0].empty());
}

TEST(PlayerProfile, SceneItemsAndVisits) {
    kaPlayerProfile p;
    // A scene without a record counts as 10 items, while a recorded empty list counts as 0 and
    // still marks the scene visited. The two cases must stay distinct.
    EXPECT_EQ(p.countSceneItems(L"harbour", false), 10);
    EXPECT_EQ(p.countSceneItems(L"", false), 10);
    EXPECT_FALSE(p.isSceneVisited(L"harbour", false));

    p.setSceneItems(L"harbour", {}, false);
    EXPECT_EQ(p.countSceneItems(L"harbour", false), 0);
    EXPECT_TRUE(p.isSceneVisited(L"harbour", false));
    // The last argument selects one of two separate records, so a visit in one does not show in
    // the other.
    EXPECT_FALSE(p.isSceneVisited(L"harbour", true));
    p.setSceneItems(L"", {L"x"}, false);
    EXPECT_EQ(p.visitedScenes[0].count(L""), 0u);

    // By play index, from a node's label children in child order.
    xuiContainer list;
    for (const wchar_t* caption : {L"anchor", L"rope"}) {
        auto label = std::make_unique<xuiLabel>();
        label->assignCaption(caption);
        list.addChild(std::move(label));
    }
    p.setSceneItemsFromNode(&list, L"bakery", true);
    // A null node records nothing, which is why "mill" is missing from the list of visited scenes
    // below.
    p.setSceneItemsFromNode(nullptr, L"mill", true);
    EXPECT_EQ(p.getSceneItems(L"bakery", true), (kaPlayerProfile::SceneItems{L"anchor", L"rope"}));
    EXPECT_EQ(p.listVisitedScenes(true), std::vector<std::wstring>{L"bakery"});
    p.setSceneItems(L"attic", {L"a"}, true);
    EXPECT_EQ(p.listVisitedScenes(true), (std::vector<std::wstring>{L"attic", L"bakery"}));
    // An unknown scene reads the list under the empty name.
    p.getSceneItems(L"nowhere", true).push_back(L"stray");
    // The getter returns a reference, so the item pushed through "nowhere" lands in the shared
    // list and shows up for "elsewhere" too.
    EXPECT_EQ(p.getSceneItems(L"elsewhere", true), kaPlayerProfile::SceneItems{L"stray"});
}

TEST(PlayerProfile, ScoreSetters) {
    kaPlayerProfile p;
    p.setScore(10);
    // The first argument picks the field: 0 is unlimitedsafscore, 1 is unlimitedbonusscore.
    p.setUnlimitedScore(0, 20);
    p.setUnlimitedScore(1, 30);
    p.setLevelScore(40);
    EXPECT_EQ(p.score, 10);
    EXPECT_EQ(p.unlimitedsafscore, 20);
    EXPECT_EQ(p.unlimitedbonusscore, 30);
    EXPECT_EQ(p.getUnlimitedScore(1), 30);
    EXPECT_EQ(p.levelscore, 40);
}

}  // namespace
}  // namespace lum
