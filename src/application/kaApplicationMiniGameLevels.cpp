// A level's mini-game: chosen by its file's extension, loaded into its page,
// and the contents of the games a page does not show taken out again.
#include <cstdio>
#include <string>

#include "application/kaApplication.h"
#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaMiniGameTable.h"
#include "application/kaPlayerProfile.h"
#include "base/vynPath.h"
#include "widgets/kaDismissArea.h"
#include "widgets/kaMap.h"
#include "widgets/kaPauseButton.h"

namespace lum {
namespace {

// Picks, loads and clears the games that close a level. startMiniGameLevel takes file and scene
// from currentLevel_; startMiniGame finds the game by the file's extension, runs its loader and
// changes to its screen. One table also drives the unloading, where unloadOtherContent spares the
// entered page's own game and unloadAllMiniGames spares none. The getters answer zero or empty
// text without a current level, so a caller that must tell the cases apart asks hasCurrentLevel.
constexpr int kMapScreen = 7;
constexpr int kMainMenuPage = 1;
constexpr int kEyeSpyPage = 3;
constexpr int kFirstGamePage = 4;
constexpr int kLastGamePage = 14;
constexpr int kFinalPuzzlePage = 17;
constexpr int kFinalSilhouettePage = 18;

// Anything outside printable ASCII becomes a question mark, so a name can go to stderr whatever
// the locale.
std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

void kaApplication::startMiniGameLevel() {
    if (profile_ != nullptr) {
        profile_->minigamescore = 0;
        // onPlaceGameWon reads this flag to tell a level's closing game from a scene mode, so it
        // is set before the page changes.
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

// False means just that no game has this extension. A failed load returns true, since the change
// to the map has dealt with the request. A game without a loader goes straight to its screen.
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
    // Pages outside this list leave all loaded content in place.
    if (page != kMainMenuPage && page != kEyeSpyPage && !gamePage && !finalPages) return;
    // The hidden-object scene stays for its own page only.
    if (page != kEyeSpyPage) unloadEyeSpyLevel();
    if (finalPages) unloadFinalJigSawLevel();
    // Game pages and the final puzzle's own page keep the final puzzle; the main menu and the
    // silhouette page drop it.
    if (page == kMainMenuPage || page == kFinalSilhouettePage) unloadFinalPuzzle();
    const kaMiniGameTable table = miniGameTable();
    for (int i = 0; i < table.count; ++i) {
        const kaMiniGameEntry& entry = table.entries[i];
        // startMiniGame loads a game before changing to its screen, so unloading the entered
        // page's entry would empty the page just prepared. The others are called whether or not
        // they hold content, so an unloader must cope with having none.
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

std::wstring kaApplication::currentLevelMiniGame() const {
    return currentLevel_ != nullptr ? currentLevel_->minigame : std::wstring();
}

std::wstring kaApplication::currentLevelMiniGameScene() const {
    return currentLevel_ != nullptr ? currentLevel_->minigamescene : std::wstring();
}

int kaApplication::currentLevelClue() const { return currentLevel_ != nullptr ? currentLevel_->clue : 0; }

int kaApplication::currentLevelTime() const { return currentLevel_ != nullptr ? currentLevel_->time : 0; }

int kaApplication::currentLevelObjects() const { return currentLevel_ != nullptr ? currentLevel_->objects : 0; }

bool kaApplication::hasCurrentLevel() const { return currentLevel_ != nullptr; }

// currentLevel_ changes only when there is a next level. After the last one it stays where it is,
// and false tells onMiniGameWon to go on to the final puzzle.
bool kaApplication::moveToNextLevel() {
    kaLevel* next = levels_ != nullptr ? levels_->nextLevel() : nullptr;
    if (next != nullptr) currentLevel_ = next;
    return next != nullptr;
}

void kaApplication::computeItemsLeft() {
    if (profile_ == nullptr || map_ == nullptr || currentLevel_ == nullptr) return;
    const int scenes = static_cast<int>(currentLevel_->getScenes().size());
    // If kObjectsPerScene were 12, a level of 40 objects over 3 scenes with a map result of 30
    // would give 30 + 40 - 36 = 34. A negative result is stored as 0.
    const int left = map_->applyProfileProgress(currentLevel_) + currentLevel_->objects -
                     kaLevel::kObjectsPerScene * scenes;
    profile_->objects = left > 0 ? left : 0;
}

// The two nodes are tested apart, so a missing one doesn't keep the other from getting its
// underlay.
void kaApplication::setPauseTarget(xuiNode* node) {
    if (auto* button = dynamic_cast<kaPauseButton*>(pauseButton_)) button->setUnderlay(node);
    if (auto* hotSpot = dynamic_cast<kaDismissArea*>(unpauseHotSpot_)) hotSpot->setUnderlay(node);
}

}  // namespace lum
