// A level's mini-game: chosen by its file's extension, loaded into its page,
// and the contents of the games a page does not show taken out again.
#include <cstdio>
#include <string>

#include "application/kaApplication.h"
#include "application/kaMiniGameTable.h"
#include "application/kaPlayerProfile.h"
#include "base/vynPath.h"
#include "widgets/kaDismissArea.h"
#include "widgets/kaPauseButton.h"

namespace lum {
namespace {

constexpr int kMapScreen = 7;
constexpr int kMainMenuPage = 1;
constexpr int kEyeSpyPage = 3;
constexpr int kFirstGamePage = 4;
constexpr int kLastGamePage = 14;
constexpr int kFinalPuzzlePage = 17;
constexpr int kFinalSilhouettePage = 18;

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

void kaApplication::startMiniGameLevel() {
    if (profile_ != nullptr) {
        profile_->minigamescore = 0;
        profile_->isminigame = true;
    }
    if (!hasCurrentLevel()) {
        // A save naming a level the catalogue doesn't have.
        std::fprintf(stderr, "no current level: back to the map\n");
        changeScreen(kMapScreen);
        return;
    }
    startMiniGame(currentLevelMiniGame(), currentLevelMiniGameScene());
}

bool kaApplication::startMiniGame(const std::wstring& file, const std::wstring& scene) {
    const kaMiniGameEntry* game = findLevelGame(vynPath::extensionOf(file));
    if (game == nullptr) return false;
    miniGameScene_ = scene;
    if (game->load != nullptr && !(this->*game->load)(file)) {
        // A level that can't be played: back to the map rather than a page
        // with nothing on it.
        std::fprintf(stderr, "mini-game level %s could not be loaded\n", narrow(file).c_str());
        changeScreen(kMapScreen);
        return true;
    }
    changeScreen(game->screen);
    return true;
}

// The argument is the entered page less one, as the page table gives it.
void kaApplication::unloadOtherContent(int index) {
    const int page = index + 1;
    const bool finalPages = page == kFinalPuzzlePage || page == kFinalSilhouettePage;
    const bool gamePage = page >= kFirstGamePage && page <= kLastGamePage;
    if (page != kMainMenuPage && page != kEyeSpyPage && !gamePage && !finalPages) return;
    if (finalPages) unloadFinalJigSawLevel();
    if (page == kMainMenuPage || page == kFinalSilhouettePage) unloadFinalPuzzle();
    const kaMiniGameTable table = miniGameTable();
    for (int i = 0; i < table.count; ++i) {
        const kaMiniGameEntry& entry = table.entries[i];
        if (entry.page != page) (this->*entry.unload)();
    }
}

void kaApplication::unloadAllMiniGames() {
    const kaMiniGameTable table = miniGameTable();
    for (int i = 0; i < table.count; ++i) (this->*table.entries[i].unload)();
    unloadFinalJigSawLevel();
    unloadFinalPuzzle();
    unloadFinalSilhouettePuzzle();
}

// The level catalogue answers these once it is built.
std::wstring kaApplication::currentLevelMiniGame() const { return {}; }

std::wstring kaApplication::currentLevelMiniGameScene() const { return {}; }

int kaApplication::currentLevelClue() const { return 0; }

int kaApplication::currentLevelTime() const { return 0; }

int kaApplication::currentLevelObjects() const { return 0; }

bool kaApplication::hasCurrentLevel() const { return false; }

bool kaApplication::moveToNextLevel() { return false; }

void kaApplication::setPauseTarget(xuiNode* node) {
    if (auto* button = dynamic_cast<kaPauseButton*>(pauseButton_)) button->setUnderlay(node);
    if (auto* hotSpot = dynamic_cast<kaDismissArea*>(unpauseHotSpot_)) hotSpot->setUnderlay(node);
}

}  // namespace lum
