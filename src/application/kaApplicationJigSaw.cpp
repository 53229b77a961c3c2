// The jigsaw games in the application: binding, the level's puzzle in and
// out of its page, the starters, the first-time help and the games' calls.
#include "application/kaApplication.h"
#include "application/kaMusicThemes.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "base/Random.h"
#include "controls/xuiCursor.h"
#include "minigames/jigsaw/kaFinalJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGamePuzzle.h"
#include "widgets/kaClock.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum {

namespace {

constexpr int kJigSawPage = 9;
constexpr int kJigSawText = 15;
constexpr float kBarSeconds = 0.25f;
constexpr float kFinalJigSawSeconds = 1800.0f;

// What both jigsaws show of the panel: their text, no lock icons, no counters.
void prepareJigSawPanel(kaPda& pda) {
    if (pda.getClock() != nullptr) pda.setRelaxedMode(pda.isRelaxed());
    pda.showText(kJigSawText);
    pda.hideItemCounters();
}

}  // namespace

kaJigSawGame* kaApplication::getJigSawGame() const { return dynamic_cast<kaJigSawGame*>(jigSawGame_); }

kaFinalJigSawGame* kaApplication::getFinalJigSawGame() const {
    return dynamic_cast<kaFinalJigSawGame*>(finalJigSawGame_);
}

void kaApplication::bindJigSawGames() {
    if (kaJigSawGame* game = getJigSawGame()) game->setHost(this);
    if (kaFinalJigSawGame* game = getFinalJigSawGame()) {
        game->setHost(this);
        // It has no level file: its puzzle is the page's own.
        if (finalJigSawPuzzle_ != nullptr) game->setPuzzle(static_cast<kaJigSawGamePuzzle*>(finalJigSawPuzzle_));
    }
}

// --- The level's puzzle ---

bool kaApplication::loadJigSawLevel(const std::wstring& file) {
    kaJigSawGame* game = getJigSawGame();
    if (game == nullptr) return false;
    unloadJigSawLevel();
    xuiNode* puzzle = jigSawContent_.swapIn(loadDocument(file), jigSawPuzzle_, kKindJigSawPuzzle);
    game->setPuzzle(static_cast<kaJigSawGamePuzzle*>(puzzle));
    root_.invalidateAll();
    return puzzle != nullptr;
}

void kaApplication::unloadJigSawLevel() {
    kaJigSawGame* game = getJigSawGame();
    if (game == nullptr) return;
    // Every piece back in the puzzle first: nothing of the page may point into it.
    game->clear();
    jigSawContent_.clear();
}

void kaApplication::unloadFinalJigSawLevel() {
    kaFinalJigSawGame* game = getFinalJigSawGame();
    if (game == nullptr) return;
    // The page's own puzzle stays; its pieces go back into it.
    kaJigSawGamePuzzle* puzzle = game->getPuzzle();
    game->clear();
    game->setPuzzle(puzzle);
}

// --- Starting ---

void kaApplication::startJigSawGame() {
    kaJigSawGame* game = getJigSawGame();
    if (game == nullptr) return;
    seedGameRandom(milliseconds());
    stopMusicTheme();
    playTheme(kMiniGameTheme);
    game->start(miniGameScene_, jigSawContent_.document());
    if (pda_ != nullptr) {
        prepareJigSawPanel(*pda_);
        pda_->setClockPaused(profile_ != nullptr && profile_->isfirsttimejigsaw);
        pda_->slideBarDown(0, kBarSeconds);
    }
    setupPdaForMiniGame(false, true, true);
    setPdaForPage(kJigSawPage, false);
    setPauseTarget(game);
}

void kaApplication::startFinalJigSawGame() {
    kaFinalJigSawGame* game = getFinalJigSawGame();
    if (game == nullptr) return;
    seedGameRandom(milliseconds());
    stopMusicTheme();
    playTheme(kFinalJigSawTheme);
    // Nothing in the game supplies the final jigsaw's image infos.
    game->start(nullptr);
    if (pda_ != nullptr) {
        prepareJigSawPanel(*pda_);
        // Its clock runs from the start, half an hour.
        pda_->setClockPaused(false);
        if (kaClock* clock = pda_->getClock()) {
            clock->setLimit(kFinalJigSawSeconds);
            clock->setElapsed(0.0f);
        }
        pda_->setLabelShown(kaPda::kFinalPuzzleLabel, true);
        for (int label : {kaPda::kLevelLabel, kaPda::kUnlimitedLevelLabel, kaPda::kBonusGameLabel}) {
            pda_->setLabelShown(label, false);
        }
    }
    setupPdaForMiniGame(false, false, false);
    setPauseTarget(game);
}

void kaApplication::showHowToPlayJigSaw() {
    kaLeaveDialog* dialog = getDialog(L"howToPlayJigSawDlg");
    if (profile_ == nullptr || !profile_->isfirsttimejigsaw || dialog == nullptr) {
        setPageInteractive(true);
        return;
    }
    profile_->isfirsttimejigsaw = false;
    setPageInteractive(false);
    showDialog(dialog, 1, 0.2f);
}

// --- What the games call back ---

void kaApplication::onJigSawAllPlaced() { setPdaButtonsEnabled(false); }

void kaApplication::setJigSawCursor(const wchar_t* shape) {
    if (cursor_ != nullptr) cursor_->setShape(shape);
}

void kaApplication::onJigSawFinished() { onMiniGameWon(); }

void kaApplication::onFinalJigSawFinished() { onFinalJigSawWon(); }

}  // namespace lum
