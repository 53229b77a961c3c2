// The button command dispatcher of the real application on a small main
// document built in code: every dialog the tested commands name (a dialog,
// its full-screen overlay and what the commands look for in it) and a
// heads-up display with its five buttons and four labels. Commands are handed
// in as a navigation button hands its value; the frames after it run the
// dialog effects to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "controls/xuiButton.h"
#include "controls/xuiCheckbox.h"
#include "controls/xuiLabel.h"
#include "controls/xuiSlider.h"
#include "game_harness.h"
#include "tree/xuiContainer.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace {

using namespace lum;
using testing_support::GameHarness;

// This list drives the whole fixture: SetUp builds one dialog and overlay for each id, openDialogs
// looks only at these, and the tests that start from a closed state hide exactly these. A test
// that names another dialog needs its id added here first, or there is nothing to open and nothing
// to report.
const wchar_t* const kDialogIds[] = {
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
    L"helpDlg11",
    L"helpDlg13",
    L"helpDlg14",
    L"helpDlg15",
    L"howToPlayGameDlg",
    L"howToPlayISpyDlg",
    L"howToPlayPlaceGameDlg",
    L"howToPlayJigSawDlg",
    L"mainOptionsDlg",
    L"inGameOptionsDlg",
    L"newPlayerDlg",
    L"selectPlayerDlg",
    L"deleteDlg",
    L"leaveGameDlg",
    L"firstTimeRestartGameDlg",
    L"restartGameDlg",
    L"restartUnlimitedDlg",
    L"restartUnlimitedBonusGameDlg",
    L"lockFoundDlg",
    L"randomClickingDlg",
    L"nextBonusGameLevelDlg",
    L"allObjectsPickedDlg",
    L"gameLostDlg",
    L"timeWarningDlg",
    L"menuDialog",
    L"levelSummaryDlg",
    L"clueFoundDlg",
    L"highScoreDlg",
    L"finishUnlimitedDlg",
    L"finalPuzzleCompleteStage1Dlg",
};

// Google Test makes a new fixture object for each test, so the game, the document and every flag
// start fresh. Within one test nothing is reset, and tests that loop over several commands put the
// state back themselves.
class Commands : public ::testing::Test {
protected:
    // The order matters: the dialogs come first because the fill functions look up their overlays,
    // and the finished document is handed over last. The two closing assertions show that the
    // application found the dialogs and the heads-up display in it, which every test relies on.
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        auto document = std::make_unique<xuiDocument>();
        for (const wchar_t* id : kDialogIds) addDialog(*document, id);
        fillSelectPlayer();
        fillNewPlayer();
        fillOptions(L"mainOptionsDlg");
        fillOptions(L"inGameOptionsDlg");
        leaveCheck = overlayOf(L"leaveGameDlg")->addChild(std::make_unique<xuiCheckbox>());
        leaveCheck->setName(L"leavegamecheckbox");
        addPda(*document);
        // The move passes ownership to the application, and the local pointer is empty afterwards.
        // The nodes themselves stay where they are, so the raw pointers collected while building
        // remain usable in the tests.
        app().setMainDocument(std::move(document));
        ASSERT_NE(app().getDialog(L"menuDialog"), nullptr);
        ASSERT_EQ(app().getPda(), pda);
    }

    kaApplication& app() { return game.app(); }
    kaLeaveDialog* dialog(const std::wstring& id) { return app().getDialog(id); }
    bool isOpen(const std::wstring& id) { return dialog(id)->isOpen(); }
    // The result follows the order of kDialogIds, not the order of opening. A test that expects
    // several dialogs at once must list them in that order or sort both sides.
    std::vector<std::wstring> openDialogs() {
        std::vector<std::wstring> open;
        for (const wchar_t* id : kDialogIds) {
            if (isOpen(id)) open.emplace_back(id);
        }
        return open;
    }
    // Opens without effect, as the game's own flows do before a command.
    void open(const std::wstring& id) { app().showDialog(dialog(id), 1, 0.0f); }
    // The command, then the frames until its effects have ended.
    void command(const std::wstring& value) {
        // The value goes straight to the dispatcher without a click, so no button has to exist or
        // be enabled for it. This document has no buttons for most of the commands the tests send.
        app().onButton(value);
        game.runUntil([this] { return !app().hasEffect(); }, 50, "the command's effects end");
    }
    // An id that is not in kDialogIds makes at() throw, where operator[] would quietly insert a
    // null overlay and crash at its first use.
    xuiContainer* overlayOf(const std::wstring& id) { return overlays_.at(id); }

    GameHarness game;
    // These pointers do not own their nodes. They point into the document built by SetUp and are
    // empty before it has run. This one gathers the five buttons of the player list: OK, delete,
    // cancel and the two arrows.
    std::vector<xuiButton*> selectButtons;
    xuiButton* upArrow = nullptr;
    xuiButton* downArrow = nullptr;
    xuiLabel* usedWarning = nullptr;
    xuiLabel* emptyWarning = nullptr;
    xuiCheckbox* leaveCheck = nullptr;
    kaPda* pda = nullptr;
    xuiButton* pdaButtons[kaPda::kButtons] = {};
    // The index is the position in the table in addPda, not a kaPda constant: 0 is the level
    // label, 1 the unlimited level's, 2 the final puzzle's and 3 the bonus game's. pdaButtons, by
    // contrast, is indexed by the kaPda constants directly.
    xuiLabel* pdaLabels[4] = {};

private:
    // The overlay and its dialog become siblings in the document, and the dialog only points at
    // the overlay. Whatever a command looks for inside a dialog therefore has to be added to the
    // overlay.
    void addDialog(xuiDocument& document, const std::wstring& id) {
        auto overlay = std::make_unique<xuiContainer>();
        overlay->setName(id + L"_ov");
        overlay->setRect(0, 0, 800, 600, true);
        overlay->setFlags(kNodeTraverse);
        auto leave = std::make_unique<kaLeaveDialog>();
        leave->setName(id);
        // The link is made while the unique_ptr still holds the overlay. After the move into the
        // document, get() would return null.
        leave->setOverlay(overlay.get());
        overlays_[id] = document.addChild(std::move(overlay));
        document.addChild(std::move(leave));
    }
    // Appends a new node as the last child of the dialog's overlay, so the order of the calls
    // decides the child index. Some tests fetch nodes by that index. A null id leaves the node
    // unnamed, and the overlay keeps ownership of what is returned.
    template <class T>
    T* addTo(const std::wstring& dialogId, const wchar_t* id) {
        T* node = overlayOf(dialogId)->addChild(std::make_unique<T>());
        if (id != nullptr) node->setName(id);
        return node;
    }
    void fillSelectPlayer() {
        for (const wchar_t* id : {L"selectok", L"selectdelete", L"selectcancel"})
            selectButtons.push_back(addTo<xuiButton>(L"selectPlayerDlg", id));
        // The arrows are kept twice: on their own for the test of the short list, and in
        // selectButtons because closing the delete question must give them back with the others.
        upArrow = addTo<xuiButton>(L"selectPlayerDlg", L"listboxuparrow");
        downArrow = addTo<xuiButton>(L"selectPlayerDlg", L"listboxdownarrow");
        selectButtons.push_back(upArrow);
        selectButtons.push_back(downArrow);
    }
    // The warnings are the seventh and eighth children.
    void fillNewPlayer() {
        // The unnamed buttons are only fillers for indices 0 to 5, which puts the two labels at 6
        // and 7. Adding or removing one shifts both warnings.
        for (int i = 0; i < 6; ++i) addTo<xuiButton>(L"newPlayerDlg", nullptr);
        usedWarning = addTo<xuiLabel>(L"newPlayerDlg", L"usedwarning");
        emptyWarning = addTo<xuiLabel>(L"newPlayerDlg", L"emptywarning");
    }
    // The order fixes the indices the options test reads: music 0, sound 1, then relaxed 2, hints
    // 3, full screen 4 and acceleration 5. The range of 0 to 100 leaves room for the volumes it
    // sets.
    void fillOptions(const std::wstring& id) {
        addTo<xuiSlider>(id, L"slidermusic")->setRange(0, 100);
        addTo<xuiSlider>(id, L"slidersound")->setRange(0, 100);
        for (const wchar_t* box :
             {L"checkboxrelaxed", L"checkboxhints", L"checkboxfullscreen", L"checkboxacceleration"})
            addTo<xuiCheckbox>(id, box);
    }
    // Each button and label is added twice over: as a child, which gives it an owner, and in a
    // numbered slot, through which the display is asked for it. Being a child alone does not fill
    // the slot.
    void addPda(xuiDocument& document) {
        pda = document.addChild(std::make_unique<kaPda>());
        for (int i = 0; i < kaPda::kButtons; ++i) {
            pdaButtons[i] = pda->addChild(std::make_unique<xuiButton>());
            pda->setButton(i, pdaButtons[i]);
        }
        const int labels[] = {kaPda::kLevelLabel, kaPda::kUnlimitedLevelLabel, kaPda::kFinalPuzzleLabel,
                              kaPda::kBonusGameLabel};
        // The loop index and the slot number are different things: label i goes into slot
        // labels[i]. Changing the order of the table changes what pdaLabels[i] means to the tests.
        for (int i = 0; i < 4; ++i) {
            pdaLabels[i] = pda->addChild(std::make_unique<xuiLabel>());
            pda->setLabel(labels[i], pdaLabels[i]);
        }
    }

    std::map<std::wstring, xuiContainer*> overlays_;
};

// --- One row per action family ---

struct Row {
    const wchar_t* value;
    std::vector<std::wstring> before;  // open when the command comes
    std::vector<std::wstring> after;   // open once its effects have ended
    int screen;                        // the screen asked for; 0: none
};

// Joins the ids into plain text so that a failed comparison prints readable names. Each id is
// followed by a blank, so helpDlg6 and helpDlg6a give "helpDlg6 helpDlg6a " and an empty list
// gives "". Wide characters are narrowed one by one, which holds for ASCII ids only.
std::string describe(const std::vector<std::wstring>& ids) {
    std::string text;
    for (const std::wstring& id : ids) text += std::string(id.begin(), id.end()) + " ";
    return text;
}

// Each row stands alone: open the dialogs in before, send the command, let its effects end, then
// compare both the open dialogs and the requested screen. For menuMainMenuBtn the menu must be
// gone, leaveGameDlg open and no screen requested yet, and only leaveGameYesBtn then asks for 6.
TEST_F(Commands, EachFamilyOpensClosesAndAsksForItsScreen) {
    const Row rows[] = {
        // Players.
        {L"selectPlayerBtn", {}, {L"selectPlayerDlg"}, 0},
        {L"selectPlayerCancelBtn", {L"selectPlayerDlg"}, {}, 0},
        {L"deletePlayerNoBtn", {L"selectPlayerDlg", L"deleteDlg"}, {L"selectPlayerDlg"}, 0},
        {L"deletePlayerYesBtn", {L"selectPlayerDlg", L"deleteDlg"}, {L"selectPlayerDlg"}, 0},
        {L"newPlayerCancelBtn", {L"newPlayerDlg"}, {}, 0},
        // Main menu and its restart questions.
        {L"viewHighScoresBtn", {}, {L"highScoreDlg"}, 0},
        {L"highScoreCloseBtn", {L"highScoreDlg"}, {}, 0},
        {L"restartGameNoBtn", {L"restartGameDlg"}, {}, 0},
        // Without a player the adventure asks for one.
        {L"restartGameYesBtn", {L"restartGameDlg"}, {L"newPlayerDlg"}, 0},
        {L"firstTimeRestartGameOkBtn", {L"firstTimeRestartGameDlg"}, {}, 0},
        {L"restartUnlimitedYesBtn", {L"restartUnlimitedDlg"}, {}, 7},
        {L"restartBonusGameYesBtn", {L"restartUnlimitedBonusGameDlg"}, {}, 19},
        {L"nextBonusGameNoBtn", {L"nextBonusGameLevelDlg"}, {}, 6},
        // The in-game menu and the way out.
        {L"pdaMenuBtn", {}, {L"menuDialog"}, 0},
        {L"menuResumeGameBtn", {L"menuDialog"}, {}, 0},
        {L"menuMainMenuBtn", {L"menuDialog"}, {L"leaveGameDlg"}, 0},
        {L"leaveGameYesBtn", {L"leaveGameDlg"}, {}, 6},
        {L"leaveGameNoBtn", {L"leaveGameDlg"}, {}, 0},
        {L"menuOptionsBtn", {L"menuDialog"}, {L"inGameOptionsDlg", L"menuDialog"}, 0},
        {L"inGameOptionsCancelBtn", {L"inGameOptionsDlg"}, {}, 0},
        {L"optionsCancelBtn", {L"mainOptionsDlg"}, {}, 0},
        // Screens.
        {L"pdaMapBtn", {}, {}, 7},
        {L"placeObjectsFoundOkBtn", {}, {}, 7},
        {L"allObjectsPickedOkBtn", {L"allObjectsPickedDlg"}, {}, 7},
        {L"finishUnlimitedMainMenuBtn", {L"finishUnlimitedDlg"}, {}, 6},
        {L"finalPuzzleCompleteStage1Btn", {L"finalPuzzleCompleteStage1Dlg"}, {}, 22},
        // Game events: the command's name and its dialog's differ.
        {L"foundLockOkBtn", {L"lockFoundDlg"}, {}, 0},
        {L"randomClickingOkBtn", {L"randomClickingDlg"}, {}, 0},
        {L"timeWarningOkBtn", {L"timeWarningDlg"}, {}, 0},
        {L"gameLostOkBtn", {L"gameLostDlg"}, {}, 7},  // the lost level goes back to the map
        {L"levelSummaryBtnOk", {L"levelSummaryDlg"}, {}, 0},
        {L"howToPlayMapOkBtn", {L"howToPlayGameDlg"}, {}, 0},
        {L"howToPlayPogGameOkBtn", {L"howToPlayPlaceGameDlg"}, {}, 0},
        {L"howToPlayJigSawGameOkBtn", {L"howToPlayJigSawDlg"}, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(describe({row.value}));
        // Both resets keep a row from seeing what the previous one left. nextBonusGameNoBtn ends
        // with screen 6 requested, for example, and pdaMenuBtn right after it expects 0, so
        // without changeScreen(0) it would fail.
        for (const wchar_t* id : kDialogIds) app().hideDialog(dialog(id), 0.0f);
        app().changeScreen(0);
        for (const std::wstring& id : row.before) open(id);
        command(row.value);
        std::vector<std::wstring> expected = row.after;
        // From here to the end of the loop body this variable hides the fixture's open(), so the
        // dialogs of the row have to be opened above it.
        std::vector<std::wstring> open = openDialogs();
        // Both lists are sorted because the rows name their dialogs in free order, while
        // openDialogs reports them in the order of kDialogIds.
        std::sort(expected.begin(), expected.end());
        std::sort(open.begin(), open.end());
        EXPECT_EQ(describe(open), describe(expected));
        EXPECT_EQ(app().getRequestedScreen(), row.screen);
    }
}

// The values are near misses of real commands: wrong case, a blank before or after, a page number
// that has no such button, or the dialog's name in place of the command's. The open menu and the
// cleared screen give a loose match something to change: " pdaMapBtn" taken as pdaMapBtn would
// request 7.
TEST_F(Commands, ValuesThatMatchNoNameExactlyDoNothing) {
    open(L"menuDialog");
    app().changeScreen(0);
    for (const wchar_t* value : {L"", L"menumainmenubtn", L"menuMainMenuBtn ", L" pdaMapBtn", L"helpDoneBtn3",
                                 L"nextHelpBtn11", L"instructionsBtn2", L"lockFoundOkBtn"}) {
        SCOPED_TRACE(describe({value}));
        command(value);
        EXPECT_EQ(describe(openDialogs()), describe({L"menuDialog"}));
        EXPECT_EQ(app().getRequestedScreen(), 0);
    }
}

// --- The player dialogs' flags and buttons ---

TEST_F(Commands, TheSelectPlayerDialogRemembersThatANewPlayerWouldComeFromIt) {
    command(L"optionsBtn");  // no player yet: the new player is for the options
    EXPECT_TRUE(app().isOptionsAfterNewPlayer());
    EXPECT_FALSE(app().isNewPlayerFromList());
    // The first command has set the options flag, so this one must clear it as well as set its
    // own. Starting with the list would leave the clearing untested.
    command(L"selectPlayerBtn");
    EXPECT_FALSE(app().isOptionsAfterNewPlayer());
    EXPECT_TRUE(app().isNewPlayerFromList());
}

TEST_F(Commands, ClosingTheDeleteQuestionGivesTheSelectPlayerButtonsBack) {
    // The disabled, faded state is set by hand and deleteDlg is not opened, so the test covers
    // only the restoring. All five buttons must come back, with full caption alpha as well as the
    // normal state.
    for (xuiButton* button : selectButtons) {
        button->setState(kButtonDisabled);
        button->setCaptionAlpha(0.6f);
    }
    command(L"deletePlayerNoBtn");
    for (xuiButton* button : selectButtons) {
        EXPECT_EQ(button->getState(), kButtonNormal);
        EXPECT_FLOAT_EQ(button->getCaptionAlpha(), 1.0f);
    }
}

TEST_F(Commands, AnEmptyNameShowsOnlyItsWarningAndCancelHidesBoth) {
    open(L"newPlayerDlg");
    // The other warning is made visible first, as if left from an earlier attempt. The OK must
    // then hide it as well as show its own, and a command that only showed the empty-name warning
    // would fail.
    usedWarning->setFlagBits(kNodeRender, true);
    command(L"newPlayerOkBtn");  // nothing typed
    EXPECT_TRUE(isOpen(L"newPlayerDlg"));
    EXPECT_TRUE(emptyWarning->hasFlags(kNodeRender));
    EXPECT_FALSE(usedWarning->hasFlags(kNodeRender));
    command(L"newPlayerCancelBtn");
    EXPECT_FALSE(emptyWarning->hasFlags(kNodeRender));
    EXPECT_FALSE(usedWarning->hasFlags(kNodeRender));
    EXPECT_FALSE(isOpen(L"newPlayerDlg"));
}

// Without a list box there is no selected row to read a player from: the
// dialog stays as it is and nothing else starts.
TEST_F(Commands, SelectPlayerOkWithoutAListBoxDoesNothing) {
    open(L"selectPlayerDlg");
    app().changeScreen(0);
    command(L"selectPlayerOkBtn");
    EXPECT_EQ(describe(openDialogs()), describe({L"selectPlayerDlg"}));
    EXPECT_EQ(app().getRequestedScreen(), 0);
    EXPECT_EQ(app().getDialogEffectState(), 1);
}

TEST_F(Commands, TheListArrowsAreDisabledWithFewerThanFivePlayers) {
    // No player has been created in this fresh game, so the list is well below the five rows at
    // which scrolling would matter.
    command(L"selectPlayerBtn");
    EXPECT_EQ(upArrow->getState(), kButtonDisabled);
    EXPECT_EQ(downArrow->getState(), kButtonDisabled);
}

// --- The in-game menu ---

TEST_F(Commands, TheModeButtonsChooseTheNextScenesKind) {
    // The normal mode comes last on purpose: its kind is 0, and after kind 2 that value has to be
    // set by the command. Tested first, it could pass on a starting value of 0.
    const std::pair<const wchar_t*, int> modes[] = {{L"menuPlaceModeBtn", 1},
                                                    {L"menuSpotDifferenceModeBtn", 2},
                                                    {L"menuNormalModeBtn", 0}};
    for (const auto& [value, kind] : modes) {
        open(L"menuDialog");
        command(value);
        EXPECT_EQ(app().getSceneKind(), kind) << describe({value});
        EXPECT_FALSE(isOpen(L"menuDialog"));
    }
}

TEST_F(Commands, TheClueDialogsOkLeavesTheNextEffectInModeNine) {
    open(L"clueFoundDlg");
    command(L"clueFoundBtnOk");
    EXPECT_FALSE(isOpen(L"clueFoundDlg"));
    // command() has already waited for the closing effect, so this is the mode that remains in the
    // effect record afterwards, not one read halfway through.
    EXPECT_EQ(app().getDialogEffect().mode, 9);
}

// The values make a round trip: from the options into the dialog when it opens, then from the
// changed controls back into the options on OK. The two volumes differ, so sliders that were
// swapped would show up in either direction.
TEST_F(Commands, TheOptionsDialogShowsTheOptionsAndOkKeepsWhatItShows) {
    kaOptions& options = app().getOptions();
    options.setMusicVolume(40);
    options.setSoundVolume(65);
    options.setRelaxedMode(true);
    options.setUnlimitedHints(false);
    options.setHardwareAcceleration(true);
    command(L"menuOptionsBtn");
    xuiContainer* overlay = overlayOf(L"inGameOptionsDlg");
    auto* music = static_cast<xuiSlider*>(overlay->getChild(0));
    auto* sound = static_cast<xuiSlider*>(overlay->getChild(1));
    // The boxes follow the two sliders, so box(3) is child 5, the acceleration box. The casts are
    // unchecked and rely on the order in fillOptions.
    auto box = [overlay](int i) { return static_cast<xuiCheckbox*>(overlay->getChild(2 + i)); };
    EXPECT_EQ(music->getValue(), 40);
    EXPECT_EQ(sound->getValue(), 65);
    EXPECT_EQ(box(0)->getState(), 3);  // relaxed
    EXPECT_EQ(box(1)->getState(), 0);  // hints
    EXPECT_EQ(box(2)->getState(), 0);  // full screen
    EXPECT_EQ(box(3)->getState(), 3);  // acceleration
    // Each control changed here gets a value other than the one shown, such as 40 to 10 for the
    // music, so an OK that stored nothing would fail. The full-screen box is left alone, so the
    // display mode is not part of this test.
    music->setValue(10);
    sound->setValue(90);
    box(0)->setState(0);
    box(1)->setState(3);
    box(3)->setState(0);
    command(L"inGameOptionsOkBtn");
    EXPECT_EQ(options.getMusicVolume(), 10);
    EXPECT_EQ(options.getSoundVolume(), 90);
    EXPECT_FALSE(options.isRelaxedMode());
    EXPECT_FALSE(pda->isRelaxed());
    EXPECT_TRUE(options.hasUnlimitedHints());
    EXPECT_FALSE(options.isHardwareAcceleration());
    // What the run routine reads follows, and the file holds it.
    EXPECT_EQ(app().musicVolume, 10);
    // The path is narrowed character by character, which holds for an ASCII path. The text sought
    // is the sound volume, since the music was set to 10, so finding 90 in the file shows that OK
    // saved the new value.
    const std::wstring& path = options.getOptionsPath();
    ASSERT_FALSE(path.empty());
    EXPECT_NE(testing_support::readFile(std::string(path.begin(), path.end())).find("caption=\"90\""),
              std::string::npos);
    EXPECT_FALSE(isOpen(L"inGameOptionsDlg"));
}

// The hidden-object scene's and the place game's first help give the hint
// button back; the other games' keep it as it was.
TEST_F(Commands, OnlyTheScenesHowToPlayPagesGiveTheHintBack) {
    const std::pair<const wchar_t*, bool> pages[] = {{L"howToPlayISpyOkBtn", true},
                                                     {L"howToPlayPogGameOkBtn", true},
                                                     {L"howToPlayJigSawGameOkBtn", false},
                                                     {L"howToPlayMapOkBtn", false}};
    for (const auto& [value, hint] : pages) {
        // Disabled again for every row, because the first two commands give the button back.
        // Without this the jigsaw and map rows would find it already enabled and fail.
        pdaButtons[kaPda::kHintButton]->setState(kButtonDisabled);
        command(value);
        EXPECT_EQ(pdaButtons[kaPda::kHintButton]->getState() != kButtonDisabled, hint) << describe({value});
    }
}

// --- Instructions and help ---

TEST_F(Commands, TheInstructionPagesChainForwardAndBack) {
    // Nothing is reset between the steps: each starts from the page the one before left open.
    // Expecting exactly one open page therefore also checks that every next or prev button closes
    // the page it leaves.
    const std::pair<const wchar_t*, const wchar_t*> steps[] = {
        {L"instructionsBtn1", L"mainOverlayDlg1"},     {L"nextInstructionsBtn1", L"mainOverlayDlg2"},
        {L"nextInstructionsBtn2", L"mainOverlayDlg3"}, {L"nextInstructionsBtn3", L"mainOverlayDlg4"},
        {L"prevInstructionsBtn3", L"mainOverlayDlg3"}, {L"prevInstructionsBtn2", L"mainOverlayDlg2"},
        {L"prevInstructionsBtn1", L"mainOverlayDlg1"}, {L"mainOverlayDoneBtn1", nullptr},
    };
    for (const auto& [value, page] : steps) {
        command(value);
        EXPECT_EQ(describe(openDialogs()), page == nullptr ? "" : describe({page})) << describe({value});
        // command() stops waiting at its limit even if an effect is still running, so this
        // confirms that the effects really ended.
        EXPECT_FALSE(app().hasEffect());
    }
}

// Page 2 (the map) starts the chain 1, 2, 4, 11; page 3 (a scene) the chain
// 6, 6a, 11; the last page goes back to where its chain came from.
TEST_F(Commands, TheHelpChainsDependOnThePage) {
    struct Chain {
        int page;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> steps;
    };
    // prevHelpBtn11 appears in both chains with different results, helpDlg4 from the map and
    // helpDlg6a from the scene. Each chain ends with a done button that closes everything, so the
    // second starts with no dialog open.
    const Chain chains[] = {
        {2,
         {{nullptr, L"helpDlg1"},
          {L"nextHelpBtn1", L"helpDlg2"},
          {L"nextHelpBtn2", L"helpDlg4"},
          {L"nextHelpBtn4", L"helpDlg11"},
          {L"prevHelpBtn11", L"helpDlg4"},
          {L"prevHelpBtn4", L"helpDlg2"},
          {L"prevHelpBtn2", L"helpDlg1"},
          {L"helpDoneBtn1", nullptr}}},
        {3,
         {{nullptr, L"helpDlg6"},
          {L"nextHelpBtn6", L"helpDlg6a"},
          {L"nextHelpBtn6a", L"helpDlg11"},
          {L"prevHelpBtn11", L"helpDlg6a"},
          {L"prevHelpBtn6a", L"helpDlg6"},
          {L"helpDoneBtn6", nullptr}}},
    };
    for (const Chain& chain : chains) {
        app().switchPage(chain.page);
        for (const auto& [value, page] : chain.steps) {
            // A null value marks the opening step, which is sent as the in-game menu's
            // instructions command, where the current page decides which help comes first.
            if (value == nullptr) {
                command(L"menuIntructionsBtn");
            } else {
                command(value);
            }
            EXPECT_EQ(describe(openDialogs()), page == nullptr ? "" : describe({page}))
                << "page " << chain.page << " " << describe({value == nullptr ? L"menu" : value});
        }
    }
}

TEST_F(Commands, TheInstructionsOpenTheFirstHelpPageOfEachPage) {
    const std::pair<int, const wchar_t*> pages[] = {{4, L"helpDlg9"},   {14, L"helpDlg9"}, {6, L"helpDlg7"},
                                                    {9, L"helpDlg5"},   {10, L"helpDlg8"}, {16, L"helpDlg14"},
                                                    {18, L"helpDlg14"}, {5, nullptr},      {12, nullptr}};
    for (const auto& [page, help] : pages) {
        for (const wchar_t* id : kDialogIds) app().hideDialog(dialog(id), 0.0f);
        app().switchPage(page);
        // Called directly rather than through the menu's command, and checked without running a
        // frame: the dialog must count as open at once. A null help means that the page opens
        // none.
        app().showInstructions();
        EXPECT_EQ(describe(openDialogs()), help == nullptr ? "" : describe({help})) << "page " << page;
    }
}

// The menu freezes the page and disables the heads-up display's menu; on a
// page without help its instructions button gives both back, and on a page
// with help the help page's done button does.
TEST_F(Commands, TheMenusInstructionsNeverLeaveThePageFrozen) {
    // Page 5 has no help and page 2 opens helpDlg1, so the two passes cover both ways out. On 5
    // the instructions command itself must give the menu button back, on 2 the done button must.
    for (int page : {5, 2}) {
        app().switchPage(page);
        app().setPageInteractive(true);
        command(L"pdaMenuBtn");
        // Without this assertion the check at the end could pass simply because the menu had never
        // disabled its button.
        ASSERT_EQ(pdaButtons[kaPda::kMenuButton]->getState(), kButtonDisabled) << "page " << page;
        command(L"menuIntructionsBtn");
        if (page == 2) {
            EXPECT_EQ(describe(openDialogs()), describe({L"helpDlg1"}));
            command(L"helpDoneBtn1");
        }
        EXPECT_TRUE(openDialogs().empty()) << "page " << page;
        EXPECT_NE(pdaButtons[kaPda::kMenuButton]->getState(), kButtonDisabled) << "page " << page;
    }
}

// A mode button leaves the menu as its resume button does.
TEST_F(Commands, AModeButtonGivesThePageBack) {
    app().switchPage(2);
    app().setPageInteractive(true);
    command(L"pdaMenuBtn");
    command(L"menuSpotDifferenceModeBtn");
    EXPECT_NE(pdaButtons[kaPda::kMenuButton]->getState(), kButtonDisabled);
}

// Names that share a beginning stay apart: 6 closes only its own page.
TEST_F(Commands, ADoneButtonClosesOnlyThePageOfItsOwnNumber) {
    open(L"helpDlg6");
    open(L"helpDlg6a");
    command(L"helpDoneBtn6");
    EXPECT_EQ(describe(openDialogs()), describe({L"helpDlg6a"}));
    // The second command shows that 6a is a page number in its own right and that the page left
    // open still answers to its own button.
    command(L"helpDoneBtn6a");
    EXPECT_TRUE(openDialogs().empty());
}

// --- The heads-up display ---

TEST_F(Commands, ThePdaButtonsAreSwitchedTogether) {
    app().setPdaButtonsEnabled(false);
    for (xuiButton* button : pdaButtons) EXPECT_EQ(button->getState(), kButtonDisabled);
    // Enabling comes second, when every button is known to be disabled, so the change has to come
    // from this call.
    app().setPdaButtonsEnabled(true);
    for (xuiButton* button : pdaButtons) EXPECT_NE(button->getState(), kButtonDisabled);
}

TEST_F(Commands, TheBonusLabelReplacesTheLevelLabelOnlyOnTheMatchThreePageOfTheBonusGame) {
    const auto shown = [](const xuiLabel* label) { return label->hasFlags(kNodeUpdate | kNodeRender | kNodeEvents); };
    // This is not the opposite of shown: it wants both the update and the render bit cleared and
    // ignores the events bit. A label that is still drawn but no longer updated is therefore not
    // hidden.
    const auto hidden = [](const xuiLabel* label) { return (label->getFlags() & (kNodeUpdate | kNodeRender)) == 0; };
    struct Case {
        int page;
        bool bonus;
        bool levelShown;
    };
    // The three cases show that both conditions are needed: page 14 with the bonus game swaps the
    // labels, while page 14 without it, or the bonus game on page 3, keeps the level label.
    for (const Case& c : {Case{14, true, false}, Case{14, false, true}, Case{3, true, true}}) {
        app().setPdaForPage(c.page, c.bonus);
        SCOPED_TRACE(c.page);
        EXPECT_EQ(shown(pdaLabels[0]), c.levelShown);
        EXPECT_EQ(shown(pdaLabels[3]), !c.levelShown);
        EXPECT_TRUE(hidden(pdaLabels[1]));
        EXPECT_TRUE(hidden(pdaLabels[2]));
    }
}

TEST_F(Commands, AMiniGameShowsItsMenuAndDisablesMapAndShuffle) {
    // Everything is hidden first, so the render flags found on the hint and menu buttons
    // afterwards must come from the set-up. The map button has to stay hidden as well as disabled,
    // while for shuffle only the disabled state is checked.
    for (xuiButton* button : pdaButtons) button->hide();
    app().setupPdaForMiniGame(true, true, false);
    EXPECT_NE(pdaButtons[kaPda::kHintButton]->getState(), kButtonDisabled);
    EXPECT_NE(pdaButtons[kaPda::kMenuButton]->getState(), kButtonDisabled);
    EXPECT_EQ(pdaButtons[kaPda::kMapButton]->getState(), kButtonDisabled);
    EXPECT_EQ(pdaButtons[kaPda::kShuffleButton]->getState(), kButtonDisabled);
    EXPECT_TRUE(pdaButtons[kaPda::kHintButton]->hasFlags(kNodeRender));
    EXPECT_TRUE(pdaButtons[kaPda::kMenuButton]->hasFlags(kNodeRender));
    EXPECT_FALSE(pdaButtons[kaPda::kMapButton]->hasFlags(kNodeRender));
}

}  // namespace
