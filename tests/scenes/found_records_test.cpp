// The found-object records: the text a find writes, and what applying the
// records does at a scene's set-up: this visit's finds come back in their
// slots, an older visit's partly used sets leave the list (or their records
// go), and texts that name no piece, no slot or no such scene change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/kaPlayerProfile.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"

namespace {

using namespace lum;

// An area with its item list of one-piece sets "line NN" / "objNN" (the
// pieces are not in the list: a scene keeps them in its objects container).
class Scene {
public:
    // The values 1, 1 and 2 are what a record's visit part is compared with: "(park:1,1,2)" is a
    // find of this visit, while "(park:0,1,2)" belongs to an older one.
    explicit Scene(int sets, const std::wstring& name = L"park") {
        profile.gamesplayed = 1;
        profile.levels = 1;
        profile.level = 2;
        area.setProfile(&profile);
        area.setSceneName(name, false);
        // The vector of lists keeps ownership, while the area and the list member work with the
        // plain pointer.
        auto owned = std::make_unique<kaEyeSpyPlaylist>();
        list = owned.get();
        list->setArea(&area);
        area.setList(list);
        lists.push_back(std::move(owned));
        for (int i = 0; i < sets; ++i) {
            auto set = std::make_unique<kaEyeSpySet>();
            set->addLineText(L"line " + two(i));
            auto piece = std::make_unique<kaEyeSpyImage>();
            piece->setName(L"obj" + two(i));
            // The set gets a plain pointer and the piece stays owned by this class, so a piece can
            // still be looked at after its set has been removed from the list.
            set->addPiece(piece.get());
            pieces.push_back(std::move(piece));
            list->addChild(std::move(set));
        }
    }
    // Pads to two digits, so 3 gives "03" and 12 gives "12", matching the names the records are
    // written with.
    static std::wstring two(int i) { return (i < 10 ? L"0" : L"") + std::to_wstring(i); }
    kaEyeSpySet* set(int i) const { return dynamic_cast<kaEyeSpySet*>(list->getChild(i)); }
    std::vector<xuiLabel>& records(bool unlimited = false) { return area.getPickedRecords(unlimited); }
    // Puts the text straight into the area's own records, past addPickedRecord, so a test can
    // plant texts that no find would write.
    void add(const std::wstring& text, bool unlimited = false) {
        xuiLabel record;
        record.assignCaption(text);
        records(unlimited).push_back(record);
    }
    // Counts the slots that hold a set, struck or not; an empty slot is a null entry.
    int shown() const {
        int n = 0;
        for (kaEyeSpySet* s : list->getSlots()) n += s != nullptr;
        return n;
    }

    kaPlayerProfile profile;
    kaEyeSpyArea area;
    kaEyeSpyPlaylist* list = nullptr;
    std::vector<std::unique_ptr<kaEyeSpyPlaylist>> lists;
    std::vector<std::unique_ptr<kaEyeSpyImage>> pieces;
};

TEST(FoundRecords, AFindWritesItsLineVisitSlotAndPieceAndComesBackInItsSlot) {
    Scene first(12);
    first.area.addPickedRecord(L"line 03", 210, 340, 4, L"obj03", false);
    // The unlimited find goes to a list of its own, which is why each mode holds exactly one
    // record below.
    first.area.addPickedRecord(L"line 05", 1, 2, 0, L"obj05", true);
    ASSERT_EQ(first.records().size(), 1u);
    // In order: the line's text, the scene with gamesplayed, levels and level, the slot, and the
    // piece's name in brackets and quotes.
    EXPECT_EQ(first.records()[0].getCaption(), L"line 03 (park:1,1,2):4['obj03']");
    EXPECT_EQ(first.records()[0].getRect(false), (Rect{210, 340, 100, 10}));
    ASSERT_EQ(first.records(true).size(), 1u);

    // The next set-up of the same visit, on a freshly loaded scene.
    Scene again(12);
    // Only the records are carried over. The new scene has the same profile values, so the visit
    // part matches and the find is taken as this visit's.
    again.records() = first.records();
    again.area.applyPickedRecords(false);
    ASSERT_EQ(again.list->getSlots().size(), 10u);
    EXPECT_EQ(again.list->getSlot(4), again.set(3));
    // The other nine slots stay null: applying records puts back what was found and doesn't deal
    // out new lines.
    EXPECT_EQ(again.shown(), 1);
    kaEyeSpyImage* piece = again.set(3)->getPiece(0);
    EXPECT_TRUE(piece->isFound());
    EXPECT_TRUE(piece->isDone());
    EXPECT_FALSE(piece->hasFlags(kNodeRender));
    // The set has a single piece, so restoring that one find is enough to strike the whole line.
    EXPECT_TRUE(again.set(3)->isCleared());
    EXPECT_EQ(again.records().size(), 1u);
}

// One row of the table: the name becomes the end of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct Untouched {
    const char* name;
    std::wstring text;
};

class RecordsThatChangeNothing : public ::testing::TestWithParam<Untouched> {};

TEST_P(RecordsThatChangeNothing, LeaveTheSlotsThePiecesAndTheRecordsAsTheyAre) {
    Scene scene(12);
    scene.add(GetParam().text);
    scene.area.applyPickedRecords(false);
    EXPECT_EQ(scene.shown(), 0);
    for (const auto& piece : scene.pieces) {
        EXPECT_FALSE(piece->isFound());
        EXPECT_TRUE(piece->hasFlags(kNodeRender));
    }
    // With 12 sets and no removal, the record wasn't taken for an older visit's either; that would
    // have dropped the set or the record.
    EXPECT_EQ(scene.list->getChildCount(), 12);
    ASSERT_EQ(scene.records().size(), 1u);
    EXPECT_EQ(scene.records()[0].getCaption(), GetParam().text);
}

// Each text spoils one part of a record that would otherwise put set 3 in slot 4. Slots run from 0
// to 9, so 10 is the first one out of range, and the twenty-digit number doesn't fit a 64-bit
// integer.
INSTANTIATE_TEST_SUITE_P(Table, RecordsThatChangeNothing,
                         ::testing::Values(Untouched{"UnknownPiece", L"line 03 (park:1,1,2):4['obj99']"},
                                           Untouched{"SlotOutOfRange", L"line 03 (park:1,1,2):10['obj03']"},
                                           Untouched{"HugeSlot", L"line 03 (park:1,1,2):99999999999999999999['obj03']"},
                                           Untouched{"NegativeSlot", L"line 03 (park:1,1,2):-1['obj03']"},
                                           Untouched{"NoSlot", L"line 03 (park:1,1,2)['obj03']"},
                                           Untouched{"SlotNotANumber", L"line 03 (park:1,1,2):x['obj03']"},
                                           Untouched{"NoPieceStart", L"line 03 (park:1,1,2):4[obj03']"},
                                           Untouched{"NoPieceEnd", L"line 03 (park:1,1,2):4['obj03"},
                                           Untouched{"PieceNotObj", L"line 03 (park:1,1,2):4['piece03']"},
                                           Untouched{"OtherScene", L"line 03 (harbour:1,1,2):4['obj03']"},
                                           Untouched{"Empty", L""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FoundRecords, AnOlderVisitsSetsLeaveTheListWhenTenRemain) {
    struct Case {
        int sets;
        bool setsLeave;
    };
    // Three older records name three sets. From 12 that would leave 9, too few for the ten slots,
    // so the sets stay and the records go; from 13 it leaves exactly 10, so the sets go and the
    // records stay.
    for (const Case& c : {Case{12, false}, Case{13, true}}) {
        SCOPED_TRACE(c.sets);
        Scene scene(c.sets);
        // The leading 0 differs from gamesplayed, which makes the visit an older one. No set has
        // the text "old", so the set is found through its piece's name.
        for (int i : {1, 2, 3}) scene.add(L"old (park:0,1,2):0['obj" + Scene::two(i) + L"']");
        scene.area.applyPickedRecords(false);
        EXPECT_EQ(scene.shown(), 0);
        if (c.setsLeave) {
            EXPECT_EQ(scene.list->getChildCount(), 10);
            EXPECT_EQ(scene.records().size(), 3u);
            EXPECT_EQ(scene.pieces[1]->getOwner(), nullptr);  // its set is gone
        } else {
            EXPECT_EQ(scene.list->getChildCount(), 12);
            EXPECT_TRUE(scene.records().empty());
        }
    }
}

TEST(FoundRecords, ASetShownByThisVisitStaysWhateverOlderRecordsSay) {
    // Set 0 has two pieces: one found on this visit, one on an older one.
    Scene scene(13);
    auto extra = std::make_unique<kaEyeSpyImage>();
    extra->setName(L"obj50");
    scene.set(0)->addLineText(L"line 00 again");
    scene.set(0)->addPiece(extra.get());
    scene.pieces.push_back(std::move(extra));
    // This visit's find puts set 0 in slot 6 before the older records are weighed.
    scene.add(L"line 00 (park:1,1,2):6['obj00']");
    for (int i : {50, 1, 2}) scene.add(L"old (park:0,1,1):0['obj" + Scene::two(i) + L"']");
    scene.area.applyPickedRecords(false);
    ASSERT_EQ(scene.list->getSlot(6), scene.set(0));
    // The older records name sets 0, 1 and 2, but set 0 is on show, so 13 becomes 11 and not 10.
    EXPECT_EQ(scene.list->getChildCount(), 11);  // only sets 1 and 2 left
    EXPECT_EQ(scene.list->getChild(0), scene.list->getSlot(6));
    // The older record of obj50 doesn't count as a find here, so one of the set's two pieces is
    // still to be found.
    EXPECT_FALSE(scene.list->getSlot(6)->isCleared());
    // Four records went in: obj00 of this visit and obj50, obj01 and obj02 of the older one. Only
    // obj50's is dropped.
    ASSERT_EQ(scene.records().size(), 3u);  // the shown set's older record went
    for (const xuiLabel& r : scene.records()) EXPECT_EQ(r.getCaption().find(L"obj50"), std::wstring::npos);
}

TEST(FoundRecords, SceneNamesArePrefixesOfEachOther) {
    // A record of "park2" is found by the text test of "park" and, its visit
    // part never matching, counts there as an older visit.
    Scene scene(12, L"park");
    scene.add(L"line 03 (park2:1,1,2):4['obj03']");
    scene.area.applyPickedRecords(false);
    EXPECT_EQ(scene.shown(), 0);
    // Set 3 leaves because 11 still fill the ten slots, and the slot 4 in the record is ignored.
    EXPECT_EQ(scene.list->getChildCount(), 11);
    EXPECT_EQ(scene.records().size(), 1u);
}

TEST(FoundRecords, UnlimitedPlayTakesEveryRecordOfTheSceneAsThisVisits) {
    Scene scene(12);
    scene.area.setSceneName(L"park", true);
    scene.add(L"line 03 (unlimited_park:0,1,1):2['obj03']", true);
    // Neither 0,1,1 nor 7,2,5 equals the profile's 1,1,2, yet both lines come back in their slots:
    // this mode doesn't compare the visit part.
    scene.add(L"line 04 (unlimited_park:7,2,5):3['obj04']", true);
    scene.area.applyPickedRecords(true);
    EXPECT_EQ(scene.list->getSlot(2), scene.set(3));
    EXPECT_EQ(scene.list->getSlot(3), scene.set(4));
    EXPECT_EQ(scene.records(true).size(), 2u);
}

TEST(FoundRecords, ClearingEmptiesOneModesRecords) {
    Scene scene(10);
    scene.area.addPickedRecord(L"line 01", 0, 0, 1, L"obj01", false);
    scene.area.addPickedRecord(L"line 02", 0, 0, 2, L"obj02", true);
    scene.area.clearPickedRecords(false);
    EXPECT_TRUE(scene.records(false).empty());
    EXPECT_EQ(scene.records(true).size(), 1u);
}

}  // namespace
