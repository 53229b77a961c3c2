// The main menu's options button once a player exists: without one it asks
// for a player first and then opens the options; with one it opens them at
// once. Either way the dialog shows the options, takes a change and writes
// options.mso on OK.
#include <gtest/gtest.h>

#include <string>

#include "application/kaPlayerProfile.h"
#include "controls/xuiCheckbox.h"
#include "player_game.h"

namespace lum::players_test {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

xuiCheckbox* box(kaApplication& app, const wchar_t* id) {
    kaLeaveDialog* dialog = app.getDialog(L"mainOptionsDlg");
    return dialog == nullptr ? nullptr : dynamic_cast<xuiCheckbox*>(findNode(id, kNodeCheckbox, dialog->getOverlay()));
}

TEST(PlayerOptions, TheOptionsOpenAfterTheNewPlayerAndAgainForTheCurrentPlayer) {
    TempDir home;
    PlayerGame run(home.path());
    ASSERT_TRUE(run.toMainMenu());
    kaApplication& app = run.app();
    app.getOptions().setRelaxedMode(false);
    run.press(L"mmoptions");
    ASSERT_TRUE(run.isOpen(L"newPlayerDlg"));
    run.type(L"Ann");
    run.press(L"newPlayerOkBtn");
    ASSERT_NE(app.getCurrentProfile(), nullptr);
    EXPECT_EQ(app.getCurrentProfile()->username, L"Ann");
    ASSERT_TRUE(run.isOpen(L"mainOptionsDlg"));
    ASSERT_NE(box(app, L"checkboxrelaxed"), nullptr);
    EXPECT_EQ(box(app, L"checkboxrelaxed")->getState(), 0);

    run.press(L"checkboxrelaxed");
    run.press(L"optionsOkBtn");
    EXPECT_FALSE(run.isOpen(L"mainOptionsDlg"));
    EXPECT_TRUE(app.getOptions().isRelaxedMode());
    EXPECT_NE(readFile(run.dataFile("options.mso")).find("<label id=\"relaxedmode\" caption=\"true\"/>"),
              std::string::npos);

    // With the player current the button opens the options at once, filled.
    run.press(L"mmoptions");
    ASSERT_TRUE(run.isOpen(L"mainOptionsDlg"));
    EXPECT_FALSE(run.isOpen(L"newPlayerDlg"));
    EXPECT_EQ(box(app, L"checkboxrelaxed")->getState(), 3);
    run.press(L"checkboxrelaxed");
    run.press(L"optionsOkBtn");
    EXPECT_NE(readFile(run.dataFile("options.mso")).find("<label id=\"relaxedmode\" caption=\"false\"/>"),
              std::string::npos);
}

}  // namespace
}  // namespace lum::players_test
