// The command dispatcher on the real main document of the sample archive:
// the game is started with the harness and run through its splash sequence
// to the main menu, and every command is sent by clicking the real button
// that carries it, found by its id. No player exists on a fresh data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "controls/xuiCheckbox.h"
#include "game_harness.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaLeaveDialog.h"

namespace {

using namespace lum;
using testing_support::GameHarness;

std::string join(std::vector<std::wstring> ids) {
    std::sort(ids.begin(), ids.end());
    std::string text;
    for (const std::wstring& id : ids) text += std::string(id.begin(), id.end()) + " ";
    return text;
}

class ArchiveCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.runUntil([this] { return app().getPage() == 1 && !app().hasEffect(); }, 1500,
                                  "the main menu after the splash screens"));
        ASSERT_EQ(app().getDialogs().size(), 81u);
    }

    kaApplication& app() { return game.app(); }
    kaLeaveDialog* dialog(const std::wstring& id) { return app().getDialog(id); }
    std::vector<std::wstring> openDialogs() {
        std::vector<std::wstring> open;
        for (const auto& [id, leave] : app().getDialogs()) {
            if (leave->isOpen()) open.push_back(id);
        }
        return open;
    }
    void closeAll() {
        for (const auto& entry : app().getDialogs()) {
            if (entry.second->isOpen()) app().hideDialog(entry.second, 0.0f);
        }
    }
    void settle() {
        game.runUntil([this] { return !app().hasEffect(); }, 100, "the dialog effects end");
    }
    // The real button with that id; its command has run and its effects ended.
    // The real button with that id; its command has run and its effects
    // ended. A first motion lets the button that had the pointer drop its
    // hover (that motion is its), as a real pointer's path would.
    void press(const std::wstring& id) {
        auto* button = dynamic_cast<xuiControl*>(findNode(id, kNodeButton, &app().getRootDocument()));
        ASSERT_NE(button, nullptr) << join({id});
        const Rect r = button->getRect(true);
        game.move(r.x + r.w / 2, r.y + r.h / 2);
        game.click(r.x + r.w / 2, r.y + r.h / 2);
        settle();
    }

    GameHarness game;
};

struct Row {
    std::vector<std::wstring> before;  // opened at once before the click
    const wchar_t* button;
    std::vector<std::wstring> after;
};

TEST_F(ArchiveCommands, TheMainMenusButtonsAndItsDialogsOpenAndClose) {
    const Row rows[] = {
        {{}, L"mmhighscores", {L"highScoreDlg"}},
        {{L"highScoreDlg"}, L"highScoreCloseBtn", {}},
        {{}, L"mmchangeplayer", {L"selectPlayerDlg"}},
        {{L"selectPlayerDlg"}, L"selectPlayerCancelBtn", {}},
        {{L"selectPlayerDlg", L"deleteDlg"}, L"deletePlayerNoBtn", {L"selectPlayerDlg"}},
        // Nothing typed: the new-player dialog stays with its warning.
        {{L"newPlayerDlg"}, L"newPlayerOkBtn", {L"newPlayerDlg"}},
        {{L"newPlayerDlg"}, L"newPlayerCancelBtn", {}},
        {{L"restartGameDlg"}, L"restartGameNoBtn", {}},
        {{L"restartUnlimitedDlg"}, L"restartUnlimitedNoBtn", {}},
        {{L"restartUnlimitedBonusGameDlg"}, L"restartBonusGameNoBtn", {}},
        {{L"mainOptionsDlg"}, L"optionsCancelBtn", {}},
        // No player yet: the new-player row is selected, so OK asks for a name
        // over the list, whose buttons wait for it (last: only the new-player
        // dialog's own buttons give them back).
        {{L"selectPlayerDlg"}, L"selectPlayerOkBtn", {L"newPlayerDlg", L"selectPlayerDlg"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(join({row.button}));
        closeAll();
        for (const std::wstring& id : row.before) app().showDialog(dialog(id), 1, 0.0f);
        press(row.button);
        EXPECT_EQ(join(openDialogs()), join(row.after));
        EXPECT_EQ(app().getCurrentScreen(), 6);
    }
}

TEST_F(ArchiveCommands, WithoutAPlayerTheOptionsButtonAsksForOneFirst) {
    press(L"mmoptions");
    EXPECT_TRUE(app().isOptionsAfterNewPlayer());
    EXPECT_FALSE(app().isNewPlayerFromList());
    EXPECT_FALSE(dialog(L"mainOptionsDlg")->isOpen());
    EXPECT_TRUE(dialog(L"newPlayerDlg")->isOpen());
    press(L"newPlayerCancelBtn");
    press(L"mmchangeplayer");
    EXPECT_FALSE(app().isOptionsAfterNewPlayer());
    EXPECT_TRUE(app().isNewPlayerFromList());
}

TEST_F(ArchiveCommands, TheInstructionPagesChainThroughTheirOwnButtons) {
    const std::pair<const wchar_t*, const wchar_t*> steps[] = {
        {L"mmhowtoplay", L"mainOverlayDlg1"},          {L"nextInstructionsBtn1", L"mainOverlayDlg2"},
        {L"nextInstructionsBtn2", L"mainOverlayDlg3"}, {L"nextInstructionsBtn3", L"mainOverlayDlg4"},
        {L"prevInstructionsBtn3", L"mainOverlayDlg3"}, {L"prevInstructionsBtn2", L"mainOverlayDlg2"},
        {L"prevInstructionsBtn1", L"mainOverlayDlg1"}, {L"mainOverlayDoneBtn1", nullptr},
    };
    for (const auto& [button, page] : steps) {
        press(button);
        EXPECT_EQ(join(openDialogs()), page == nullptr ? "" : join({page})) << join({button});
    }
}

TEST_F(ArchiveCommands, ValuesOfNoCommandChangeNothing) {
    app().showDialog(dialog(L"highScoreDlg"), 1, 0.0f);
    const int requested = app().getRequestedScreen();
    for (const wchar_t* value : {L"", L"highscoreclosebtn", L"highScoreCloseBtn ", L"helpDoneBtn3", L"bogus"}) {
        app().onButton(value);
        settle();
        EXPECT_EQ(join(openDialogs()), join({L"highScoreDlg"})) << join({value});
        EXPECT_EQ(app().getRequestedScreen(), requested);
    }
}

// The options' OK switches the display mode from inside the frame that runs
// the click: the switch presents the screen once itself and the frame goes
// on, so the click's frames present once each and the switch once more.
TEST_F(ArchiveCommands, ApplyingFullScreenPresentsOnceMoreAndRunsNoFrameOfItsOwn) {
    kaLeaveDialog* options = dialog(L"mainOptionsDlg");
    app().fillOptionsDialog(options);
    app().showDialog(options, 8, 0.2f);
    settle();
    auto* box = dynamic_cast<xuiCheckbox*>(findNode(L"checkboxfullscreen", kNodeCheckbox, options->getOverlay()));
    ASSERT_NE(box, nullptr);
    box->setState(3);
    ASSERT_FALSE(app().isFullScreenOpen());
    kaAllButton* ok = dynamic_cast<kaAllButton*>(findNode(L"optionsOkBtn", kNodeButton, options->getOverlay()));
    ASSERT_NE(ok, nullptr);
    const Rect r = ok->getRect(true);
    const int presents = game.presents();
    const uint32_t started = game.now();
    game.click(r.x + r.w / 2, r.y + r.h / 2);
    const int frames = static_cast<int>((game.now() - started) / GameHarness::kFrameMs);
    EXPECT_TRUE(app().isFullScreenOpen());
    EXPECT_TRUE(app().getOptions().isFullScreen());
    EXPECT_EQ(game.presents(), presents + frames + 1);
    settle();
    EXPECT_FALSE(options->isOpen());
}

// The in-game menu over the map: its instructions open the map's help, whose
// chain runs 1, 2, 4, 11 and back from 11 to 4.
TEST_F(ArchiveCommands, TheMapsHelpChainRunsFromTheInGameMenu) {
    app().changeScreen(7);
    ASSERT_TRUE(game.runUntil([this] { return app().getPage() == 2 && !app().hasEffect(); }, 200, "the map"));
    closeAll();
    // What the map's set-up will do once it is built: the page takes input.
    app().setPageInteractive(true);
    const std::pair<const wchar_t*, const wchar_t*> steps[] = {
        {L"pdamenu", L"menuDialog"},    {L"menuIntructionsBtn", L"helpDlg1"}, {L"nextHelpBtn1", L"helpDlg2"},
        {L"nextHelpBtn2", L"helpDlg4"}, {L"nextHelpBtn4", L"helpDlg11"},      {L"prevHelpBtn11", L"helpDlg4"},
        {L"helpDoneBtn4", nullptr},
    };
    for (const auto& [button, page] : steps) {
        press(button);
        EXPECT_EQ(join(openDialogs()), page == nullptr ? "" : join({page})) << join({button});
    }
}

// The way back from the map: the in-game menu chooses the next scene's kind,
// asks through leaveGameDlg before the main menu, and the main menu fades in.
TEST_F(ArchiveCommands, TheInGameMenuLeavesTheMapOnlyAfterAsking) {
    app().changeScreen(7);
    ASSERT_TRUE(game.runUntil([this] { return app().getPage() == 2 && !app().hasEffect(); }, 200, "the map"));
    closeAll();
    app().setPageInteractive(true);
    const std::pair<const wchar_t*, const wchar_t*> steps[] = {
        {L"pdamenu", L"menuDialog"},           {L"menuPlaceModeBtn", nullptr}, {L"pdamenu", L"menuDialog"},
        {L"menuMainMenuBtn", L"leaveGameDlg"}, {L"leaveGameNoBtn", nullptr},   {L"pdamenu", L"menuDialog"},
        {L"menuMainMenuBtn", L"leaveGameDlg"},
    };
    for (const auto& [button, page] : steps) {
        press(button);
        EXPECT_EQ(join(openDialogs()), page == nullptr ? "" : join({page})) << join({button});
    }
    EXPECT_EQ(app().getSceneKind(), 1);
    EXPECT_EQ(app().getPage(), 2);
    press(L"leaveGameYesBtn");
    EXPECT_EQ(app().getRequestedScreen(), 6);
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_TRUE(game.runUntil([this] { return app().getPage() == 1 && !app().hasEffect(); }, 100, "the main menu"));
}

}  // namespace
