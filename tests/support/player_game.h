#pragma once
// The real game on the sample archive, run through its splash sequence to the
// main menu, with XDG_DATA_HOME in a folder the test keeps, so that a second
// and a third game start on what the first saved. Players are made the way a
// player makes them: the real buttons are clicked, names are typed key by key
// and the list's rows are clicked.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerOnList.h"
#include "game_harness.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaKeys.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaListBox.h"

namespace lum::players_test {

inline bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The data folder of a game on home holds the prepared player of
// tests/fixtures/profiles/<profile> (its players.mse and save0.mse).
inline void preparePlayer(const std::string& home, const std::string& profile) {
    const std::string from = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/profiles/" + profile + "/";
    std::string data;
    {
        testing_support::GameHarness probe(testing_support::GameHarness::sampleArchive(), home);
        data = platform::toUtf8(probe.app().userFolder());
    }
    for (const char* file : {"players.mse", "save0.mse"})
        testing_support::writeFile(data + "/" + file, testing_support::readFile(from + file));
}

class PlayerGame {
public:
    explicit PlayerGame(const std::string& dataHome, std::chrono::seconds watchdog = std::chrono::seconds(60))
        : PlayerGame(testing_support::GameHarness::sampleArchive(), dataHome, watchdog) {}
    // The same on another archive pair.
    PlayerGame(const std::string& pairDir, const std::string& dataHome,
               std::chrono::seconds watchdog = std::chrono::seconds(60))
        : game_(std::make_unique<testing_support::GameHarness>(pairDir, dataHome, watchdog)) {}

    testing_support::GameHarness& game() { return *game_; }
    kaApplication& app() { return game_->app(); }

    // The splash sequence to its end: the main menu is up and still.
    bool toMainMenu() {
        return game_->started() && game_->runUntil([this] { return app().getPage() == 1 && !app().hasEffect(); }, 1500,
                                                   "the main menu after the splash screens");
    }
    void settle() {
        game_->runUntil([this] { return !app().hasEffect(); }, 100, "the dialog effects end");
    }
    // Clicks the control with that id where it is drawn; its effects end.
    void press(const std::wstring& id) {
        auto* control = dynamic_cast<xuiControl*>(findNode(id, kNodeControl, &app().getRootDocument()));
        ASSERT_NE(control, nullptr) << platform::toUtf8(id);
        const Rect r = control->getRect(true);
        game_->move(r.x + r.w / 2, r.y + r.h / 2);
        game_->click(r.x + r.w / 2, r.y + r.h / 2);
        settle();
    }
    bool isOpen(const wchar_t* dialog) {
        kaLeaveDialog* leave = app().getDialog(dialog);
        return leave != nullptr && leave->isOpen();
    }
    kaListBox* list() {
        return dynamic_cast<kaListBox*>(findNode(L"playerlist", kKindListBox, &app().getRootDocument()));
    }
    // Clicks row k of the player list, which must be in view.
    void clickRow(int k) {
        kaListBox* box = list();
        ASSERT_NE(box, nullptr);
        const Rect r = box->getRect(true);
        const int y = r.y + 6 + kaListBox::kRowHeight * k + 10 - box->getOffset();
        ASSERT_LT(y, r.y + r.h) << "row " << k << " is out of view";
        game_->click(r.x + r.w / 2, y);
        settle();
    }
    // Each character as the keyboard gives it: an upper-case letter is its
    // key with Shift, anything else its own key.
    void type(const std::wstring& text) {
        for (wchar_t c : text) {
            const bool upper = c < 128 && std::iswupper(static_cast<wint_t>(c));
            key(upper ? static_cast<int>(std::towlower(static_cast<wint_t>(c))) : static_cast<int>(c),
                upper ? kModLeftShift : 0, static_cast<uint8_t>(c));
        }
    }
    void key(int code, int modifiers, uint8_t character) {
        InputEvent e;
        e.type = kInputKeyDown;
        e.key.key = code;
        e.key.modifiers = modifiers;
        e.key.character = character;
        app().onInputEvent(e);
        e.type = kInputKeyUp;
        app().onInputEvent(e);
        game_->step();
    }
    // From the main menu: the list, the new-player row, the name, a gender
    // ("gendergeneric", "gendermale", "genderfemale"), OK. The list stays open.
    void createThroughTheList(const std::wstring& name, const wchar_t* gender) {
        if (!isOpen(L"selectPlayerDlg")) press(L"mmchangeplayer");
        clickRow(0);
        ASSERT_TRUE(isOpen(L"newPlayerDlg"));
        type(name);
        press(gender);
        press(L"newPlayerOkBtn");
        ASSERT_FALSE(isOpen(L"newPlayerDlg"));
    }
    // The names of the list's rows after row 0, in order.
    std::vector<std::wstring> rowNames() {
        std::vector<std::wstring> names;
        for (int i = 1; list() != nullptr && i < list()->itemCount(); ++i) names.push_back(list()->item(i).name);
        return names;
    }
    std::vector<std::wstring> playerNames() {
        std::vector<std::wstring> names;
        for (const auto& player : app().getPlayers()) names.push_back(player->name);
        return names;
    }
    std::string dataFile(const std::string& name) { return platform::toUtf8(app().userFolder()) + "/" + name; }

private:
    std::unique_ptr<testing_support::GameHarness> game_;
};

}  // namespace lum::players_test
