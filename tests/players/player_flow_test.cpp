// Players made, chosen and deleted through the real game: names typed key by
// key into the new-player dialog, rows of the select-player list clicked,
// and three games in a row on one data folder, so what one saves is what the
// next starts with.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "application/kaPlayerProfile.h"
#include "controls/xuiCursor.h"
#include "controls/xuiLabel.h"
#include "player_game.h"
#include "widgets/kaEditBox.h"
#include "widgets/kaMainMenu.h"

namespace lum::players_test {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using Names = std::vector<std::wstring>;

std::wstring welcome(kaApplication& app) {
    kaMainMenu* menu = app.getMainMenu();
    return menu == nullptr || menu->getPlayerNameLabel() == nullptr ? std::wstring()
                                                                    : menu->getPlayerNameLabel()->getCaption();
}

TEST(PlayerFlow, TypedNamesAreCreatedChosenDeletedAndSurviveTwoRestarts) {
    TempDir home;
    {
        PlayerGame run(home.path());
        ASSERT_TRUE(run.toMainMenu());
        ASSERT_EQ(run.app().getCurrentProfile(), nullptr);
        run.createThroughTheList(L"O'Brien & Co", L"gendermale");
        run.createThroughTheList(L"A&B", L"genderfemale");
        // Only characters 32..122 can be typed: the e with diaeresis is dropped.
        run.createThroughTheList(L"Zo\u00eb", L"genderfemale");
        // A string id of the game, typed: it stays a name (the 12-character
        // limit leaves no room for the longer ids).
        run.createThroughTheList(L"@btn_ok", L"gendergeneric");
        EXPECT_EQ(run.rowNames(), (Names{L"O'Brien & Co", L"A&B", L"Zo", L"@btn_ok"}));
        EXPECT_EQ(run.playerNames(), run.rowNames());
        EXPECT_EQ(run.list()->getSelectedIndex(), 4);
        const std::string players = readFile(run.dataFile("players.mse"));
        EXPECT_NE(players.find("<ka:playeronlist file=\"save0.mse\" name=\"O&apos;Brien &amp; Co\" gender=\"male\" "
                               "default=\"false\"/>\n"),
                  std::string::npos)
            << players;
        EXPECT_NE(players.find("name=\"A&amp;B\" gender=\"female\""), std::string::npos);
        EXPECT_NE(players.find("<ka:playeronlist file=\"save3.mse\" name=\"@btn_ok\" gender=\"generic\" "
                               "default=\"true\"/>"),
                  std::string::npos);
        for (const char* save : {"save0.mse", "save1.mse", "save2.mse", "save3.mse"})
            EXPECT_TRUE(exists(run.dataFile(save)));

        // A&B chosen from its row.
        run.clickRow(2);
        run.press(L"selectPlayerOkBtn");
        EXPECT_FALSE(run.isOpen(L"selectPlayerDlg"));
        ASSERT_NE(run.app().getCurrentProfile(), nullptr);
        EXPECT_EQ(run.app().getCurrentProfile()->username, L"A&B");
        EXPECT_EQ(run.app().getCurrentProfile()->gender, 2);
        EXPECT_NE(welcome(run.app()).find(L"A&B"), std::wstring::npos);

        // Zo deleted: its file goes, and the selection ends two rows up.
        run.press(L"mmchangeplayer");
        run.clickRow(3);
        run.press(L"selectPlayerDeleteBtn");
        ASSERT_TRUE(run.isOpen(L"deleteDlg"));
        run.press(L"deletePlayerYesBtn");
        EXPECT_EQ(run.rowNames(), (Names{L"O'Brien & Co", L"A&B", L"@btn_ok"}));
        EXPECT_EQ(run.list()->getSelectedIndex(), 1);
        EXPECT_FALSE(exists(run.dataFile("save2.mse")));
        EXPECT_EQ(run.app().getCurrentProfile()->username, L"A&B");
    }
    {
        PlayerGame run(home.path());
        ASSERT_TRUE(run.toMainMenu());
        EXPECT_EQ(run.rowNames(), (Names{L"O'Brien & Co", L"A&B", L"@btn_ok"}));
        // The default player is current again and its row selected.
        EXPECT_EQ(run.list()->getSelectedIndex(), 2);
        ASSERT_NE(run.app().getCurrentProfile(), nullptr);
        EXPECT_EQ(run.app().getCurrentProfile()->username, L"A&B");
        EXPECT_EQ(run.app().getCurrentProfile()->filename, L"save1.mse");
        EXPECT_NE(welcome(run.app()).find(L"A&B"), std::wstring::npos);
        // Deleting the current player leaves no profile.
        run.press(L"mmchangeplayer");
        run.clickRow(2);
        run.press(L"selectPlayerDeleteBtn");
        run.press(L"deletePlayerYesBtn");
        EXPECT_EQ(run.app().getCurrentProfile(), nullptr);
        EXPECT_EQ(run.list()->getSelectedIndex(), 0);
        // A name in use is refused with its warning; a new one takes the next number.
        run.clickRow(0);
        run.type(L"@btn_ok");
        run.press(L"newPlayerOkBtn");
        EXPECT_TRUE(run.isOpen(L"newPlayerDlg"));
        xuiNode* used = findNode(L"nameusedlabel", kNodeLabel, &run.app().getRootDocument());
        ASSERT_NE(used, nullptr);
        EXPECT_TRUE(used->hasFlags(kNodeRender));
        run.press(L"newPlayerCancelBtn");
        run.createThroughTheList(L"Ann", L"genderfemale");
        EXPECT_EQ(run.app().getPlayers().back()->file, L"save4.mse");
    }
    {
        PlayerGame run(home.path());
        ASSERT_TRUE(run.toMainMenu());
        EXPECT_EQ(run.rowNames(), (Names{L"O'Brien & Co", L"@btn_ok", L"Ann"}));
        ASSERT_NE(run.app().getCurrentProfile(), nullptr);
        EXPECT_EQ(run.app().getCurrentProfile()->username, L"Ann");
        // Typed names are never looked up in the string table.
        run.press(L"mmchangeplayer");
        run.clickRow(2);
        run.press(L"selectPlayerOkBtn");
        EXPECT_EQ(run.app().getCurrentProfile()->username, L"@btn_ok");
        EXPECT_NE(welcome(run.app()).find(L"@btn_ok"), std::wstring::npos);
    }
}

TEST(PlayerFlow, NamesAreTrimmedAndCheckedAgainstTheListExactly) {
    TempDir home;
    PlayerGame run(home.path());
    ASSERT_TRUE(run.toMainMenu());
    run.createThroughTheList(L" Ann ", L"genderfemale");
    EXPECT_EQ(run.playerNames(), (Names{L"Ann"}));
    kaApplication& app = run.app();
    EXPECT_FALSE(app.isPlayerNameUnique(L" Ann"));
    EXPECT_TRUE(app.isPlayerNameUnique(L"ann"));
    EXPECT_TRUE(app.isPlayerNameBlank(L"   "));
    EXPECT_TRUE(app.isPlayerNameBlank(L""));
    EXPECT_FALSE(app.isPlayerNameBlank(L"\t"));
}

TEST(PlayerFlow, TheNameFieldShowsTheTextCursor) {
    TempDir home;
    PlayerGame run(home.path());
    ASSERT_TRUE(run.toMainMenu());
    run.press(L"mmchangeplayer");
    run.clickRow(0);
    auto* edit = dynamic_cast<kaEditBox*>(findNode(L"playername", kKindEditBox, &run.app().getRootDocument()));
    ASSERT_NE(edit, nullptr);
    const Rect r = edit->getRect(true);
    run.game().move(r.x + 10, r.y + r.h / 2);
    run.game().step();
    ASSERT_NE(run.app().getCursor(), nullptr);
    EXPECT_EQ(run.app().getCursor()->getShapeName(), L"ibeam");
    run.game().move(5, 5);
    run.game().step();
    EXPECT_EQ(run.app().getCursor()->getShapeName(), L"arrow");
}

}  // namespace
}  // namespace lum::players_test
