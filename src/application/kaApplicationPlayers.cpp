// The players: the list in players.mse, the select-player list box that
// mirrors it (row 0 stands for a new player, row i for player i - 1), the
// name checks, and creating, choosing and deleting players.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaSaveFileText.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerOnList.h"
#include "application/kaPlayerProfile.h"
#include "base/Exception.h"
#include "base/vynPath.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "vfs/AtomicFile.h"
#include "widgets/kaEditBox.h"
#include "widgets/kaImageFader.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaListBox.h"
#include "widgets/kaMainMenu.h"
#include "widgets/kaRadioButton.h"

namespace lum {

namespace {

// Keeps the players in memory in players_, on disk in a small XML file and on screen in a list
// box, and changes all three together. Loading fills the list and opens the default player's
// profile; creating, choosing and deleting update players_ first and then write the file. At most
// one entry is marked as default by creating or choosing. Profile files are named by a running
// number that loading pushes past each number already listed. The list box and the dialogs may be
// absent, and the player data is still handled.
const wchar_t kPlayersName[] = L"players.mse";
constexpr float kSelectClose = 0.15f;
constexpr float kNewPlayerOpen = 0.2f;
constexpr float kDisabledCaptionAlpha = 0.6f;
// Save numbers stay far from the end of int, whatever a file is called.
constexpr int kLargestSaveNumber = 1000000000;

// The first and the last character that is not a space bound the kept text.
std::wstring trimmed(const std::wstring& text) {
    // Only spaces count, not tabs. For "  Ann Lee " the first kept index is 2 and the last 8, so 7
    // characters remain.
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::wstring();
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// A value outside 0 to 2 writes no attribute at all.
const char* genderAttribute(int gender) {
    switch (gender) {
    case 0: return " gender=\"generic\"";
    case 1: return " gender=\"male\"";
    case 2: return " gender=\"female\"";
    default: return "";
    }
}

// The number "save%d" reads from a file name, 0 when none.
int saveNumberOf(const std::string& name) {
    // Skips "save", so the name must have at least four characters; callers check the file name's
    // form first.
    const char* digits = name.c_str() + 4;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would be misread
    // below.
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(digits, &end, 10);
    // No digits were read, as in "save.mse".
    if (end == digits) return 0;
    // "save5000000000.mse" becomes 1000000000, whether long is 64 bits wide and merely exceeds the
    // limit or 32 bits wide and overflows. The cap also leaves room for callers to add 1.
    if (errno == ERANGE || number > kLargestSaveNumber) return number < 0 ? INT_MIN : kLargestSaveNumber;
    return static_cast<int>(std::max<long>(number, INT_MIN));
}

bool isSaveFileName(const std::string& name) {
    // Looser than isPlainSaveName: the middle may be empty or hold other characters, so "save.mse"
    // and "savex.mse" pass.
    return name.size() >= 8 && name.compare(0, 4, "save") == 0 && name.compare(name.size() - 4, 4, ".mse") == 0;
}

}  // namespace

// --- Names and numbers ---

bool kaApplication::isPlainSaveName(const std::wstring& name) {
    const size_t prefix = 4;
    const size_t suffix = 4;
    // Nine characters are the minimum, so at least one digit stands between prefix and suffix:
    // "save1.mse" passes, "save.mse" does not.
    if (name.size() <= prefix + suffix || name.compare(0, prefix, L"save") != 0 ||
        name.compare(name.size() - suffix, suffix, L".mse") != 0)
        return false;
    // With digits alone in the middle, no path separator can enter a name that is later joined to
    // the data folder.
    return std::all_of(name.begin() + prefix, name.end() - suffix, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

std::wstring kaApplication::dataFolderPath(const std::wstring& name) {
    try {
        // An empty result stands for "no folder" throughout, and savePlayers and deletePlayer test
        // for it before touching the disk.
        const std::wstring& folder = userFolder();
        return folder.empty() ? std::wstring() : vynPath::combine(folder, name);
    } catch (const Exception&) {
        return std::wstring();  // no data folder: nothing is read or written
    }
}

// Returns one more than the highest number found, or 0 when no file matches: save3.mse and
// save7.mse give 8, and "save.mse" alone gives 1.
int kaApplication::findHighestSaveNumber() {
    std::wstring folder;
    try {
        folder = userFolder();
    } catch (const Exception&) {
        return 0;
    }
    int counter = 0;
    bool matched = false;
    std::error_code error;
    // The error_code forms do not throw on a file system error; the loop ends instead, and the
    // numbers seen so far are used.
    for (std::filesystem::directory_iterator it(platform::toUtf8(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!isSaveFileName(name)) continue;
        matched = true;
        counter = std::max(counter, saveNumberOf(name));
    }
    return matched ? counter + 1 : counter;
}

std::wstring kaApplication::nextSaveFileName() {
    std::wstring name = L"save" + std::to_wstring(nextSaveNumber_) + L".mse";
    // Moves on at each call, so a number is not handed out twice in a run. At INT_MAX it stays put
    // instead of overflowing.
    if (nextSaveNumber_ < INT_MAX) ++nextSaveNumber_;
    return name;
}

bool kaApplication::isPlayerNameBlank(const std::wstring& name) {
    // An empty name counts as blank too.
    return name.find_first_not_of(L' ') == std::wstring::npos;
}

bool kaApplication::isPlayerNameUnique(const std::wstring& name) {
    // Spaces around the new name are ignored but case is not: " Ann " clashes with a stored "Ann",
    // while "ann" does not.
    const std::wstring wanted = trimmed(name);
    return std::none_of(players_.begin(), players_.end(),
                        [&wanted](const auto& player) { return player->name == wanted; });
}

// --- What the commands read ---

int kaApplication::countPlayers() const { return static_cast<int>(players_.size()); }

int kaApplication::selectedPlayerRow() const {
    const auto* list = dynamic_cast<const kaListBox*>(listBox_);
    // Minus one without a list box and 0 for the new-player row; selectPlayer and deletePlayer
    // turn both away with one test.
    return list == nullptr ? -1 : list->getSelectedIndex();
}

std::wstring kaApplication::selectedPlayerName() const {
    const auto* list = dynamic_cast<const kaListBox*>(listBox_);
    return list == nullptr ? std::wstring() : list->getSelectedName();
}

std::wstring kaApplication::enteredPlayerName() const {
    const auto* edit = dynamic_cast<const kaEditBox*>(editBox_);
    return edit == nullptr ? std::wstring() : edit->getText();
}

void kaApplication::scrollPlayerList(int command) {
    if (auto* list = dynamic_cast<kaListBox*>(listBox_)) list->scroll(command);
}

// --- players.mse ---

void kaApplication::loadPlayers() {
    players_.clear();
    const std::wstring path = dataFolderPath(kPlayersName);
    std::unique_ptr<xuiDocument> document = loadSaveDocument(path);
    auto* list = dynamic_cast<kaListBox*>(listBox_);
    kaLeaveDialog* select = getDialog(L"selectPlayerDlg");
    xuiNode* overlay = select != nullptr ? select->getOverlay() : nullptr;
    auto* newRow = overlay == nullptr
                       ? nullptr
                       : dynamic_cast<xuiLabel*>(findNode(L"clicktocreateplayerlabel", kNodeLabel, overlay));
    // Row 0 stands for a new player even without its caption, so row i stays player i - 1.
    if (list != nullptr) list->addItem(newRow != nullptr ? newRow->getCaption().c_str() : L"", 0, 0);
    // The players are kept even without the list box, so the next save loses none.
    std::wstring defaultFile;
    int defaultRow = 0;
    for (xuiNode* node : findAllByType(kKindPlayerOnList, document.get())) {
        auto* entry = dynamic_cast<kaPlayerOnList*>(node);
        // A file that is no plain save name, or one another entry has, is never touched.
        if (entry == nullptr || !isPlainSaveName(entry->file)) continue;
        if (std::any_of(players_.begin(), players_.end(), [entry](const auto& p) { return p->file == entry->file; }))
            continue;
        // A copy is stored because the document that owns the node is destroyed when this method
        // returns.
        players_.push_back(std::make_unique<kaPlayerOnList>(*entry));
        // A listed file that is missing still keeps its number from new players.
        nextSaveNumber_ = std::max(nextSaveNumber_, saveNumberOf(platform::toUtf8(entry->file)) + 1);
        // The entry is already in players_, so the first player gets number 1, the same as its
        // row.
        if (list != nullptr) list->addItem(entry->name.c_str(), countPlayers(), entry->gender);
        // If several entries are marked, the last one wins.
        if (entry->isDefault) {
            defaultFile = entry->file;
            defaultRow = list != nullptr ? list->itemCount() - 1 : 0;
        }
    }
    // Falls back to the new-player row when no entry is the default.
    if (list != nullptr) list->select(defaultRow);
    // Any profile still open is dropped first, so without a default player none stays active.
    detachProfile();
    if (!defaultFile.empty()) loadProfile(defaultFile);
}

std::string kaApplication::writePlayers() const {
    std::string text = saveFileStart(optionsVersionComment);
    for (const auto& player : players_) {
        // File and name are escaped, since a player may type characters such as & or a quote that
        // would break the XML.
        text += "<ka:playeronlist file=\"" + escapeXml(player->file) + "\" name=\"" + escapeXml(player->name) + "\"" +
                genderAttribute(player->gender) + " default=\"" + (player->isDefault ? "true" : "false") + "\"/>\n";
    }
    text += "</xui>\n";
    return text;
}

bool kaApplication::savePlayers() {
    const std::wstring path = dataFolderPath(kPlayersName);
    if (path.empty()) return false;
    // Replacing the file atomically means a write that fails midway does not leave a truncated
    // list.
    const FileWriteResult result = writeFileAtomically(path, writePlayers());
    if (!result.ok()) std::fprintf(stderr, "players not saved: %s\n", result.message.c_str());
    return result.ok();
}

// --- Creating, choosing and deleting ---

void kaApplication::createPlayer() {
    // Stays set until the end, covering the detaching of the old profile and both saves.
    creatingPlayer_ = true;
    const std::wstring name = trimmed(enteredPlayerName());
    detachProfile();
    auto owned = std::make_unique<kaPlayerProfile>();
    owned->username = name;
    owned->filename = nextSaveFileName();
    kaLeaveDialog* dialog = getDialog(L"newPlayerDlg");
    // Without the radio buttons the profile keeps its initial gender.
    if (auto* radio = dynamic_cast<kaRadioButton*>(
            findFirstByType(kKindRadioButton, dialog ? dialog->getOverlay() : nullptr)))
        owned->gender = radio->getChosenIndex();
    // Taken before the move empties owned. profileDocument_ owns the profile, while profile_
    // merely points to it.
    kaPlayerProfile* profile = owned.get();
    profile_ = profile;
    profileDocument_ = std::move(owned);
    giveProfileToGame();
    // Both sets of records belong to the previous player and must not carry over to the new one.
    foundRecords_[0].clear();
    foundRecords_[1].clear();
    areaHoldsRecords_ = false;

    // Clears the old mark so that the new entry is the only default.
    for (const auto& player : players_) player->isDefault = false;
    auto entry = std::make_unique<kaPlayerOnList>();
    entry->isDefault = true;
    entry->name = name;
    entry->file = profile->filename;
    // Any choice other than 1 or 2 is listed as 0.
    entry->gender = profile->gender == 1 || profile->gender == 2 ? profile->gender : 0;
    if (auto* list = dynamic_cast<kaListBox*>(listBox_)) {
        // The entry joins players_ further down, hence the + 1: with two players the new row gets
        // number 3.
        list->addItem(name.c_str(), countPlayers() + 1, entry->gender);
        // A negative search result becomes row 0, so the selection is valid in any case.
        list->select(std::max(list->findItem(name.c_str()), 0));
    }
    players_.push_back(std::move(entry));
    savePlayers();
    saveProfile(true);
    creatingPlayer_ = false;
}

void kaApplication::selectPlayer() {
    const int row = selectedPlayerRow();
    // Row 0 and -1 name no player, and the upper bound protects the index if list box and players_
    // differ. Row 3 means players_[2].
    if (row <= 0 || row > countPlayers()) {
        updateSelectPlayerLabels(false);
        return;
    }
    const kaPlayerOnList* chosen = players_[row - 1].get();
    loadProfile(chosen->file);
    // Sets the chosen entry and clears the others in one pass.
    for (const auto& player : players_) player->isDefault = player.get() == chosen;
    savePlayers();
    hideDialog(getDialog(L"selectPlayerDlg"), kSelectClose);
    refreshMainMenu();
}

// A profile file that is already gone counts as deleted; any other failure is
// reported and the game goes on, the player being off the list already.
void kaApplication::deletePlayer() {
    const int row = selectedPlayerRow();
    if (row <= 0 || row > countPlayers()) return;
    // Copied, because erasing the entry below destroys the string it holds.
    const std::wstring file = players_[row - 1]->file;
    // An active profile is detached before its file is removed, so the game does not go on using a
    // deleted player.
    if (profile_ != nullptr && profile_->filename == file) detachProfile();
    players_.erase(players_.begin() + (row - 1));
    // The list is written before the file is removed, so a failed removal leaves a stray file
    // rather than a listed player without one.
    savePlayers();
    const std::wstring path = isPlainSaveName(file) ? dataFolderPath(file) : std::wstring();
    if (!path.empty() && std::remove(platform::toUtf8(path).c_str()) != 0 && errno != ENOENT)
        std::fprintf(stderr, "cannot delete %s: %s\n", platform::toUtf8(path).c_str(), std::strerror(errno));
    if (auto* list = dynamic_cast<kaListBox*>(listBox_)) {
        // Rows move up as players_ did: after deleting row 2, the former row 3 is row 2 and
        // matches players_[1].
        list->removeItem(row);
        list->scroll(kaListBox::kScrollUp);
    }
}

// --- The dialogs and the main menu ---

void kaApplication::showNewPlayerDialog(bool fromSelectDialog) {
    if (auto* edit = dynamic_cast<kaEditBox*>(editBox_)) edit->setText(std::wstring());
    setSelectPlayerButtons(kButtonDisabled, kDisabledCaptionAlpha);
    kaLeaveDialog* dialog = getDialog(L"newPlayerDlg");
    kaLeaveDialog* select = getDialog(L"selectPlayerDlg");
    if (dialog == nullptr) return;
    if (fromSelectDialog) {
        // Opened from the select dialog, the new dialog lies on top of it and has no frame of its
        // own.
        dialog->setUnderlay(select != nullptr ? select->getOverlay() : nullptr);
        dialog->setFrame(nullptr);
    } else {
        // Otherwise it takes the select dialog's place, borrowing its underlay and frame.
        dialog->setUnderlay(select != nullptr ? select->getUnderlay() : nullptr);
        dialog->setFrame(select != nullptr ? select->getFrame() : nullptr);
    }
    showDialog(dialog, fromSelectDialog ? 9 : 8, kNewPlayerOpen);
}

void kaApplication::refreshMainMenu() {
    kaMainMenu* menu = mainMenu_;
    if (menu == nullptr) return;
    // With a profile only the greeting changes; the locks and faders below are reset just for the
    // case without a player.
    if (profile_ != nullptr) {
        menu->setWelcomeText(profile_->username);
        return;
    }
    menu->setWelcomeText(std::wstring());
    const auto shown = [](xuiNode* node, bool show) {
        if (node == nullptr) return;
        if (show) {
            node->show();
        } else {
            node->hide();
        }
    };
    // Indexed by fader: the even ones are shown and the odd ones hidden, each hidden one together
    // with its two labels.
    const bool faders[kaMainMenu::kFaders] = {true, false, true, false, true, false};
    for (int i = 0; i < kaMainMenu::kFaders; ++i) {
        kaImageFader* fader = menu->getFader(i);
        shown(fader, faders[i]);
        if (fader == nullptr || faders[i]) continue;
        shown(fader->getLabel(0), false);
        shown(fader->getLabel(1), false);
    }
    // Without a player both modes appear locked, and the disabled unlimited button replaces the
    // enabled one.
    shown(menu->getLockPicture(kaMainMenu::kUnlimitedLock), true);
    shown(menu->getLockPicture(kaMainMenu::kBonusLock), true);
    shown(menu->getModeButton(kaMainMenu::kUnlimitedEnabled), false);
    shown(menu->getModeButton(kaMainMenu::kUnlimitedDisabled), true);
}

void kaApplication::updateSelectPlayerLabels(bool force) {
    kaLeaveDialog* dialog = getDialog(L"selectPlayerDlg");
    xuiNode* overlay = dialog == nullptr ? nullptr : dialog->getOverlay();
    if (overlay == nullptr) return;
    for (const wchar_t* id : {L"selectplayerlabel", L"selectplayertocontinuelabel"}) {
        // The prompts make sense once there is someone to select, so an empty list hides them
        // unless force is set.
        if (xuiNode* label = findNode(id, kNodeLabel, overlay))
            label->setFlagBits(kNodeRender, force || !players_.empty());
    }
}

}  // namespace lum
