// The built sample archive read the way the game reads it: every document of
// the packed pair loads through the application's own loader (the engine's and
// the game's vocabularies, the "main" string table), and the main document
// holds every dialog in the shape the binding and the dialog code rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Text.h"
#include "application/kaNodeKinds.h"
#include "controls/xuiFrame.h"
#include "controls/xuiImage.h"
#include "game_harness.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "vfs/tzvfs.h"
#include "widgets/kaLeaveDialog.h"

namespace {

using namespace lum;

// The dialogs the binding looks up, in its order.
const wchar_t* const kDialogs[] = {
    L"mainOverlayDlg1",
    L"mainOverlayDlg2",
    L"mainOverlayDlg3",
    L"mainOverlayDlg4",
    L"helpDlg1",
    L"helpDlg2",
    L"helpDlg4",
    L"helpDlg5",
    L"helpDlg6",
    L"helpDlg6a",
    L"helpDlg7",
    L"helpDlg8",
    L"helpDlg9",
    L"helpDlg10",
    L"helpDlg10a",
    L"helpDlg11",
    L"helpDlg13",
    L"helpDlg14",
    L"helpDlg15",
    L"helpDlg16",
    L"helpDlg17",
    L"howToPlayGameDlg",
    L"continueMissionDlg",
    L"beginLevelDlg",
    L"howToPlayISpyDlg",
    L"howToPlayTileGameDlg",
    L"howToPlayTileRotGameDlg",
    L"howToPlaySTDGameDlg",
    L"howToPlayPlaceGameDlg",
    L"howToPlayFinalSTDGameDlg",
    L"howToPlayJigSawDlg",
    L"howToPlayMatchOneGameDlg",
    L"howToPlayMatchTwoGameDlg",
    L"howToPlayWordSearchGameDlg",
    L"howToPlayFinalPuzzleDlg1",
    L"howToPlayFinalPuzzleDlg2",
    L"howToPlayFinalPuzzleDlg3",
    L"mainOptionsDlg",
    L"inGameOptionsDlg",
    L"newPlayerDlg",
    L"selectPlayerDlg",
    L"deleteDlg",
    L"spotDiffGameDoneDlg",
    L"tileGameWonDlg",
    L"leaveGameDlg",
    L"firstTimeRestartGameDlg",
    L"restartGameDlg",
    L"restartUnlimitedDlg",
    L"restartUnlimitedBonusGameDlg",
    L"eyeSpyHintDlg",
    L"allObjectsPickedDlg",
    L"allObjectsPickedUnlimitedDlg",
    L"allObjectsFoundUnlimitedDlg",
    L"findHiddenLocksDlg",
    L"unlockedBonusGameDlg",
    L"lockFoundDlg",
    L"nextBonusGameLevelDlg",
    L"allLocksFoundDlg",
    L"iSpyCompleteDlg",
    L"randomClickingDlg",
    L"gameLostDlg",
    L"finalPuzzleLostDlg",
    L"timeWarningDlg",
    L"menuDialog",
    L"nextLocationDlg",
    L"perfectSearchBonusDlg",
    L"finalJigSawGameCompleteDlg",
    L"finalPuzzleCompleteStage1Dlg",
    L"finalPuzzleCompleteStage2Dlg",
    L"finalPuzzleCompleteStage3Dlg",
    L"finalPuzzleTryAgainDlg",
    L"finalPuzzleOutOfTimeTryAgainDlg",
    L"finalPuzzleCorrectDlg",
    L"rankUpDlg",
    L"finishUnlimitedDlg",
    L"finishBonusGameDlg",
    L"levelSummaryDlg",
    L"clueFoundDlg",
    L"highScoreDlg",
    L"startMissionDlg",
    L"endMissionDlg",
};

// Toasts close by themselves: their overlay is the panel alone, without a floor.
bool isToast(const std::wstring& id) {
    return id == L"perfectSearchBonusDlg" || id == L"rankUpDlg" || id == L"finalPuzzleCompleteStage3Dlg";
}

bool isDocument(const std::wstring& name) {
    for (const wchar_t* ending : {L".xui", L".mse", L".msl", L".pog", L".std"}) {
        const std::wstring tail(ending);
        if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) return true;
    }
    return false;
}

class SampleDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.started());
        game_.app().loadResources();
        main_ = game_.app().getMainDocument();
        ASSERT_NE(main_, nullptr) << "envs.mse did not load";
    }
    xuiNode* find(const std::wstring& id, int kind) { return findNode(id, kind, main_); }

    testing_support::GameHarness game_;
    xuiDocument* main_ = nullptr;
};

TEST_F(SampleDocuments, EveryDocumentOfTheArchiveLoadsWithBothVocabularies) {
    std::vector<std::wstring> names;
    for (const auto& [name, entry] : vfsFindMount(L"archive")->entries) {
        if (isDocument(name)) names.push_back(name);
    }
    EXPECT_GE(names.size(), 4u);  // the splash screens, the gallery, the main document, the high scores
    for (const std::wstring& name : names) {
        EXPECT_NE(game_.loadDocument(name), nullptr) << platform::toUtf8(name);
    }
}

TEST_F(SampleDocuments, TheMainDocumentBindsItsEngineAndHeadsUpNodes) {
    EXPECT_NE(game_.app().getCursor(), nullptr);
    ASSERT_NE(game_.app().getMinimizeImage(), nullptr);
    EXPECT_FALSE(game_.app().getMinimizeImage()->hasFlags(kNodeRender));  // drawn only in full screen
    EXPECT_NE(find(L"fnt_debug", kNodeFont), nullptr);
    EXPECT_NE(game_.app().getScore(), nullptr);
    EXPECT_NE(xuiNodeSearchTraversal().findFirst(main_, kNodeMusicPlayer), nullptr);
    auto* pda = dynamic_cast<xuiContainer*>(xuiNodeSearchTraversal().findFirst(main_, kKindPda));
    ASSERT_NE(pda, nullptr);
    EXPECT_EQ(pda->getParent(), main_);
    EXPECT_NE(findNode(L"clock", kKindClock, pda), nullptr);
    EXPECT_NE(findNode(L"slidebar", kKindGameImage, pda), nullptr);
    // A page starts hidden; the pause overlay is a plain container seen by the game's reader.
    auto* area = xuiNodeSearchTraversal().findFirst(main_, kKindEyeSpyArea);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->hasFlags(kNodeRender));
    xuiNode* pause = find(L"pauseoverlay", kNodeContainer);
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->hasFlags(kNodeRender));
}

// Each dialog names its own hidden full-screen frame and overlay, plays the
// paper sounds, and its overlay's panel draws a dialog image at its origin,
// behind an event floor (not for toasts).
TEST_F(SampleDocuments, EveryDialogHasItsHiddenFrameAndOverlayWithAPanel) {
    int dialogs = 0;
    for (const wchar_t* name : kDialogs) {
        const std::wstring id(name);
        SCOPED_TRACE(platform::toUtf8(id));
        ++dialogs;
        const bool clue = id == L"clueFoundDlg";
        xuiNode* frame = find(clue ? L"clueframe" : id + L"_frame", kNodeFrame);
        auto* overlay = dynamic_cast<xuiContainer*>(find(clue ? L"cluecontainer" : id + L"_ov", kNodeContainer));
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(overlay, nullptr);
        EXPECT_FALSE(frame->hasFlags(kNodeRender));
        EXPECT_FALSE(overlay->hasFlags(kNodeRender));
        const Rect whole = overlay->getRect(true);
        EXPECT_TRUE(whole.x == 0 && whole.y == 0 && whole.w == 800 && whole.h == 600);
        auto* dialog = dynamic_cast<kaLeaveDialog*>(find(id, 170));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(static_cast<xuiNode*>(dialog->getFrame()), frame);
        EXPECT_EQ(dialog->getOverlay(), overlay);
        EXPECT_NE(dialog->getOpenSound(), nullptr);
        EXPECT_NE(dialog->getCloseSound(), nullptr);
        EXPECT_EQ(dialog->getTime() > 0, isToast(id));
        if (clue) continue;
        const int floor = isToast(id) ? 0 : 1;
        ASSERT_GT(overlay->getChildCount(), floor);
        if (floor) {
            EXPECT_TRUE(overlay->getChild(0)->isKindOf(kNodeButton));
        }
        auto* panel = dynamic_cast<xuiContainer*>(overlay->getChild(floor));
        ASSERT_NE(panel, nullptr);
        ASSERT_GT(panel->getChildCount(), 0);
        xuiControl* image = panel->getChild(0);
        EXPECT_TRUE(image->isKindOf(kKindDialogImage));
        const Rect drawn = image->getRect(false), room = panel->getRect(false);
        EXPECT_TRUE(drawn.x == 0 && drawn.y == 0 && drawn.w == room.w && drawn.h == room.h);
    }
    EXPECT_EQ(dialogs, 81);
}

}  // namespace
