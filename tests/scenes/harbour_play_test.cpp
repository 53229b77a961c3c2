// The harbour scene played through the real application on the real
// archive: loaded into the area in place of the defaults, every object found
// by a click at its place in the scene file, the level completed, the
// progress kept for the next visit, and the scene unloaded without a trace.
#include <gtest/gtest.h>

#include <algorithm>

#include "application/kaScore.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "harbour_stage.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace {

using namespace lum;
using scenes_test::HarbourStage;
using scenes_test::kHarbourPieces;
using scenes_test::kHarbourSets;

using HarbourPlay = HarbourStage;

TEST_F(HarbourPlay, TheSceneStandsInForTheDefaultsAndTheDefaultsComeBack) {
    // Kept from before the load, to show at the end that the very same list comes back and not a
    // new one.
    kaEyeSpyPlaylist* defaultList = area().getList();
    ASSERT_NE(defaultList, nullptr);
    ASSERT_TRUE(startHarbour());

    kaEyeSpyPlaylist* list = area().getList();
    EXPECT_NE(list, defaultList);
    EXPECT_EQ(list->getChildCount(), kHarbourSets);
    EXPECT_EQ(list->getArea(), &area());
    EXPECT_EQ(pieces().size(), static_cast<size_t>(kHarbourPieces));
    EXPECT_EQ(area().getSceneName(), L"harbour");
    // The texts come from the scene's own strings section.
    std::vector<std::wstring> firstTexts;
    // Every slot must be filled as soon as the scene has started, so a null entry stops the test
    // before it is used.
    for (kaEyeSpySet* set : list->getSlots()) {
        ASSERT_NE(set, nullptr);
        // Text 0 is the one shown before any find, so a line of several pieces still names its
        // full count here.
        firstTexts.push_back(set->getLineText(0));
    }
    EXPECT_NE(std::find(firstTexts.begin(), firstTexts.end(), L"3 Oyster Shells"), firstTexts.end());
    for (kaLock* lock : locks()) {
        EXPECT_EQ(lock->getArea(), &area());
        EXPECT_TRUE(lock->hasFlags(kNodeShownBits));
    }
    // The profile counts lines, not pieces: three shells on one line count once.
    EXPECT_EQ(profile.objects, kHarbourSets);

    leaveHarbour();
    EXPECT_EQ(app().getSceneDocument(), nullptr);
    EXPECT_EQ(area().getList(), defaultList);
    EXPECT_TRUE(pieces().empty());
}

TEST_F(HarbourPlay, EveryObjectClickedAtItsPlaceCompletesTheLevel) {
    profile.lockhint = 6;  // the hidden-locks hint was given long ago
    ASSERT_TRUE(startHarbour());
    kaScore* score = app().getScore();
    // Only a rise is checked, so the test doesn't depend on the points a find is worth.
    const int before = score->getScore();
    for (kaEyeSpyImage* p : pieces()) {
        SCOPED_TRACE(testing::Message() << "piece " << std::string(p->getName().begin(), p->getName().end()));
        find(p);
        EXPECT_TRUE(p->isFound());
        EXPECT_FALSE(p->hasFlags(kNodeRender));
    }
    EXPECT_GT(score->getScore(), before);
    // One record is written for each piece, so this count is larger than the number of lines
    // struck.
    EXPECT_EQ(area().getPickedRecords(false).size(), static_cast<size_t>(kHarbourPieces));
    kaLeaveDialog* complete = app().getDialog(L"iSpyCompleteDlg");
    ASSERT_NE(complete, nullptr);
    // The dialog doesn't open with the last click; the game has to run on first, within a limit
    // that makes a hang fail by name.
    ASSERT_TRUE(game.runUntil([complete] { return complete->isOpen(); }, 400, "iSpyCompleteDlg"));
    EXPECT_EQ(profile.pickedobjectslevels, kHarbourSets);
    EXPECT_EQ(profile.objects, 0);
    EXPECT_FALSE(app().getDialog(L"allObjectsPickedDlg")->isOpen());
}

// Pixels of the screen: the burst over a found object, and the ink stroke
// over its line once struck.
TEST_F(HarbourPlay, AFindShowsItsBurstAndStrikesItsLineOnTheScreen) {
    constexpr uint32_t kInk = 0x2B2230;
    ASSERT_TRUE(startHarbour());
    // The anchor is the only piece of its line, so a single click is enough to strike it.
    kaEyeSpyImage* anchor = piece(L"obj09");
    const int slot = anchor->getOwner()->getSlot();
    auto* strike = findNode(L"scroll_line" + std::to_wstring(slot), kKindGameImage, &area());
    ASSERT_NE(strike, nullptr);
    // Taken in screen coordinates, because the pixels are read at them.
    const Rect line = static_cast<xuiControl*>(strike)->getRect(true);
    // Looks down one column, 130 pixels from the line's left edge, over the line's whole height,
    // so the stroke may cross it at any height.
    auto inkInColumn = [&] {
        for (int y = line.y; y < line.y + line.h; ++y) {
            if (game.pixel(line.x + 130, y) == kInk) return true;
        }
        return false;
    };
    const Point c = centreOf(anchor);
    const uint32_t before = game.pixel(c.x, c.y);
    // Without this check, ink-coloured pixels already there would make the later one pass for
    // nothing.
    EXPECT_FALSE(inkInColumn());
    game.click(c.x, c.y);
    game.step(2);
    EXPECT_NE(game.pixel(c.x, c.y), before);  // the burst, and the object grown on top
    kaEyeSpySet* set = anchor->getOwner();
    ASSERT_TRUE(game.runUntil([set] { return set->isCleared(); }, 200, "the line struck"));
    game.step(2);
    // The streamed part runs only when the check fails; it then lists the column's colours as
    // decimal numbers.
    EXPECT_TRUE(inkInColumn()) << [&] {
        std::string column;
        for (int y = line.y; y < line.y + line.h; ++y) column += std::to_string(game.pixel(line.x + 130, y)) + " ";
        return column;
    }();
}

TEST_F(HarbourPlay, ARecordNamesTheLineTheVisitTheSlotAndThePiece) {
    // Set before the scene starts, to values that differ from each other, so a swapped order in
    // the record would show: 2 comes first and 3 last.
    profile.gamesplayed = 2;
    profile.level = 3;
    ASSERT_TRUE(startHarbour());
    kaEyeSpyImage* anchor = piece(L"obj09");
    ASSERT_NE(anchor, nullptr);
    const int slot = anchor->getOwner()->getSlot();
    // Read before the click, since the record must hold the place where the object lay.
    const Point c = centreOf(anchor);
    find(anchor);
    ASSERT_EQ(area().getPickedRecords(false).size(), 1u);
    xuiLabel& record = area().getPickedRecords(false)[0];
    EXPECT_EQ(record.getCaption(), L"Anchor (harbour:2,1,3):" + std::to_wstring(slot) + L"['obj09']");
    // The centre is stored as the rectangle's x and y; the 100 by 10 size is the same for every
    // record checked here, whatever the object's own size.
    EXPECT_EQ(record.getRect(false), (Rect{c.x, c.y, 100, 10}));
}

TEST_F(HarbourPlay, ASecondVisitRestoresTheStruckLinesAndTheUnfinishedOnes) {
    ASSERT_TRUE(startHarbour());
    kaEyeSpyImage* anchor = piece(L"obj09");
    kaEyeSpyImage* shell = piece(L"obj01");
    // Slots are kept as numbers because the sets and pieces are gone once the scene is unloaded.
    const int anchorSlot = anchor->getOwner()->getSlot();
    const int shellSlot = shell->getOwner()->getSlot();
    find(anchor);
    find(shell);
    kaEyeSpySet* anchorSet = anchor->getOwner();
    // Only the anchor's line has to be struck before leaving; the shells' line still has pieces to
    // find.
    ASSERT_TRUE(game.runUntil([anchorSet] { return anchorSet->isCleared(); }, 200, "the anchor's line struck"));
    leaveHarbour();
    // The anchor's line is done; the shells' line is kept with its text after one find.
    ASSERT_EQ(profile.getSceneItems(L"harbour", false).size(), 9u);
    EXPECT_EQ(profile.pickedobjectslevels, 1);

    // This loads new objects, so everything below is looked up again by slot or id, and the
    // pointers from the first visit are no longer used.
    ASSERT_TRUE(startHarbour());
    kaEyeSpyPlaylist* list = area().getList();
    kaEyeSpySet* anchorLine = list->getSlot(anchorSlot);
    kaEyeSpySet* shellLine = list->getSlot(shellSlot);
    ASSERT_NE(anchorLine, nullptr);
    ASSERT_NE(shellLine, nullptr);
    EXPECT_TRUE(anchorLine->isCleared());
    EXPECT_EQ(anchorLine->getPiece(0)->getName(), L"obj09");
    EXPECT_TRUE(anchorLine->getPiece(0)->isDone());
    EXPECT_FALSE(anchorLine->getPiece(0)->hasFlags(kNodeRender));
    EXPECT_FALSE(shellLine->isCleared());
    EXPECT_TRUE(piece(L"obj01")->isDone());
    // One shell was found, so the line shows its second text, index 1, and not the opening "3
    // Oyster Shells" at index 0.
    EXPECT_EQ(shellLine->getCurrentTextIndex(), 1);
    // Ten lines less the one struck; the half-finished shells' line still counts as open.
    EXPECT_EQ(profile.objects, 9);
    for (int i = 0; i < kHarbourSets; ++i) EXPECT_NE(list->getSlot(i), nullptr) << "slot " << i;
}

TEST_F(HarbourPlay, APickedLockFliesToItsIconIsCountedAndStaysHiddenNextTime) {
    ASSERT_TRUE(startHarbour());
    kaPda* pda = app().getPda();
    std::vector<kaLock*> found = locks();
    ASSERT_EQ(found.size(), 2u);
    kaLock* lock = found[0];
    // Copied as text, because the lock itself doesn't outlive leaving the scene and its id is
    // needed after the reload.
    const std::wstring id = lock->getName();
    const Point c = centreOf(lock);
    game.click(c.x, c.y);
    EXPECT_TRUE(lock->isPicked());
    // Slots are given in the order of picking, so the first lock picked flies to icon 0.
    EXPECT_EQ(lock->getSlot(), 0);
    EXPECT_EQ(lock->getTargetRect(), pda->getLockIcon(0)->getRect(true));
    // The pick shows at once, but the state becomes collected only at the end of the flight, so
    // the counts are read after it.
    ASSERT_TRUE(game.runUntil([lock] { return lock->getState() == kaKey::kCollected; }, 100, "the lock's flight"));
    EXPECT_EQ(profile.locks, 1);
    EXPECT_EQ(profile.levellocks, 1);
    EXPECT_TRUE(profile.isLockPicked(0, L"harbour"));
    EXPECT_TRUE(pda->getLockIcon(0)->hasFlags(kNodeRender));
    // A click on the collected lock's place is a miss, not a second pick.
    EXPECT_TRUE(area().getPickedRecords(false).empty());

    leaveHarbour();
    ASSERT_TRUE(startHarbour());
    // True for both locks at once: the picked one must be hidden and the other one still drawn.
    for (kaLock* l : locks()) EXPECT_EQ(l->hasFlags(kNodeRender), l->getName() != id);
}

TEST_F(HarbourPlay, LeavingWhileALockFliesCountsItAndTakesItAlong) {
    ASSERT_TRUE(startHarbour());
    // The second lock is taken on purpose: it still lights icon 0, as the icon follows the order
    // of picking and not the lock's place in the scene.
    kaLock* lock = locks()[1];
    const Point c = centreOf(lock);
    game.click(c.x, c.y);
    ASSERT_EQ(lock->getParent(), &area());  // on top while it flies
    leaveHarbour();
    EXPECT_EQ(profile.locks, 1);
    EXPECT_TRUE(app().getPda()->getLockIcon(0)->hasFlags(kNodeRender));
    EXPECT_TRUE(locks().empty());
    // Searches the whole main document, since a flying lock hangs directly under the area and
    // could be left behind when the scene's own nodes go.
    EXPECT_TRUE(xuiNodeSearchTraversal().findAll(app().getMainDocument(), kKindLock).empty());
}

TEST_F(HarbourPlay, ALostLevelTakesItsFindsAlong) {
    ASSERT_TRUE(startHarbour());
    find(piece(L"obj09"));
    ASSERT_EQ(area().getPickedRecords(false).size(), 1u);
    // Losing drops both the records and the visited mark; either one left over would keep the next
    // visit from being a first one.
    app().onGameLost();
    EXPECT_TRUE(area().getPickedRecords(false).empty());
    EXPECT_FALSE(profile.isSceneVisited(L"harbour", false));
    // The next visit is a first one: the anchor is there to find again.
    ASSERT_TRUE(game.runUntil([this] { return app().getPage() == 2 && !app().hasEffect(); }, 200, "the map"));
    app().loadEyeSpyScene(L"");
    ASSERT_TRUE(startHarbour());
    EXPECT_FALSE(piece(L"obj09")->isFound());
    EXPECT_TRUE(piece(L"obj09")->hasFlags(kNodeShownBits));
}

TEST_F(HarbourPlay, AMissingSceneLeavesTheDefaultsAndSaysSo) {
    kaEyeSpyPlaylist* defaultList = area().getList();
    // Catches the message so that it can be checked, and keeps it out of the test's output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app().loadEyeSpyScene(L"nowhere"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("nowhere"), std::string::npos) << said;
    EXPECT_EQ(app().getSceneDocument(), nullptr);
    EXPECT_EQ(area().getList(), defaultList);
}

TEST_F(HarbourPlay, ASceneThatCantLoadLeavesThePlayerOnTheMap) {
    app().changeScreen(7);
    // The map must be up with no effect running before the next change of screen, so that the
    // return to it can be told apart from the first arrival.
    ASSERT_TRUE(game.runUntil([this] { return app().getPage() == 2 && !app().hasEffect(); }, 100, "the map"));
    app().setSceneName(L"nowhere");
    testing::internal::CaptureStderr();
    app().changeScreen(8);
    // The result is kept and checked later, so that the capture is ended first whether or not the
    // map came back.
    const bool back = game.runUntil(
        [this] { return app().getCurrentScreen() == 7 && app().getPage() == 2 && !app().hasEffect(); }, 200,
        "the map again");
    // The text isn't looked at, but the capture has to be closed: the test library allows only one
    // at a time, and a later test opens its own.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(back);
    EXPECT_EQ(app().getSceneDocument(), nullptr);
}

// The level ends when its cleared lines reach the level's count or pass it.
TEST_F(HarbourPlay, TheSceneCompleteDialogFollowsTheClearedLines) {
    struct Case {
        int objects;
        int cleared;
        const wchar_t* dialog;
    };
    ASSERT_TRUE(startHarbour());
    // All three cases have no lines left, so only the cleared count decides: 10 and 11 complete
    // the scene, 9 brings the other dialog.
    for (const Case& c :
         {Case{0, 10, L"iSpyCompleteDlg"}, Case{0, 11, L"iSpyCompleteDlg"}, Case{0, 9, L"allObjectsPickedDlg"}}) {
        SCOPED_TRACE(c.cleared);
        profile.objects = c.objects;
        profile.pickedobjectslevels = c.cleared;
        app().onEyeSpySceneComplete();
        game.runUntil([this] { return !app().hasEffect(); }, 100, "the dialog effect");
        EXPECT_TRUE(app().getDialog(c.dialog)->isOpen());
        // Closes whatever is open, so that the next case can't pass on a dialog left over from
        // this one.
        for (const auto& entry : app().getDialogs()) {
            if (entry.second->isOpen()) app().hideDialog(entry.second, 0.0f);
        }
        game.runUntil([this] { return !app().hasEffect(); }, 100, "the dialog effect");
    }
}

struct Damaged {
    const char* name;
    const char* strings;
};

// Doesn't build on the stage the other tests share, because each case needs a game started on its
// own altered archive.
class DamagedHarbour : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedHarbour, StringsWithoutTheScenesSectionLeaveTheDefaultsAndSaySo) {
    // Only the strings file is replaced; the scene file stays whole, so a failed load can be put
    // down to the strings.
    testing_support::SampleArchiveCopy archive([](const testing_support::TempDir& content) {
        testing_support::writeFile(content.file("scene_harbour.xml"), GetParam().strings);
    });
    testing_support::GameHarness game(archive.pairDir());
    ASSERT_TRUE(game.started());
    game.stopSplashSequence();
    game.app().loadResources();
    kaEyeSpyArea* area = game.app().getEyeSpyArea();
    ASSERT_NE(area, nullptr);
    kaEyeSpyPlaylist* defaults = area->getList();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(game.app().loadEyeSpyScene(L"harbour"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("scene_harbour.xml"), std::string::npos) << said;
    EXPECT_EQ(game.app().getSceneDocument(), nullptr);
    EXPECT_EQ(area->getList(), defaults);
}

// The first text is well formed but holds another scene's section, the second has the right
// section name but breaks off inside a closing tag, and the third has no content at all.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedHarbour,
    ::testing::Values(Damaged{"OtherSection",
                              "<strings><section name=\"scene_park\"><text id=\"s01\">x</text></section></strings>\n"},
                      Damaged{"Malformed", "<strings><section name=\"scene_harbour\"><text id=\"s01\">x</sec"},
                      Damaged{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
