// The jigsaw games in the application: binding, the level's puzzle in and
// out of its page, the starters, the first-time help and the games' calls.
#include <cstdio>

#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "base/Random.h"
#include "controls/xuiCursor.h"
#include "minigames/jigsaw/kaFinalJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGamePuzzle.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum {

namespace {

constexpr int kJigSawPage = 9;
constexpr int kMiniGameTheme = 3;
constexpr int kFinalJigSawTheme = 5;
constexpr int kJigSawText = 15;

}  // namespace

kaJigSawGame* kaApplication::getJigSawGame() const {
    return jigSawGame_ != nullptr && jigSawGame_->isKindOf(kKindJigSawGame) ? static_cast<kaJigSawGame*>(jigSawGame_)
                                                                            : nullptr;
}

kaFinalJigSawGame* kaApplication::getFinalJigSawGame() const {
    return finalJigSawGame_ != nullptr && finalJigSawGame_->isKindOf(kKindFinalJigSawGame)
               ? static_cast<kaFinalJigSawGame*>(finalJigSawGame_)
               : nullptr;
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

void kaApplication::loadJigSawLevel(const std::wstring& file) {
    kaJigSawGame* game = getJigSawGame();
    if (game == nullptr) return;
    unloadJigSawLevel();
    jigSawLevel_ = loadDocument(file);
    if (jigSawLevel_ == nullptr) return;
    std::unique_ptr<xuiNode> content(detachJigSawPuzzle(jigSawLevel_.get()));
    auto* holder = jigSawPuzzle_ != nullptr ? dynamic_cast<xuiContainer*>(jigSawPuzzle_->getParent()) : nullptr;
    if (content == nullptr || holder == nullptr) return;
    auto* puzzle = static_cast<kaJigSawGamePuzzle*>(content.get());
    std::unique_ptr<xuiControl> puzzleControl(static_cast<xuiControl*>(content.release()));
    jigSawPlaceholder_ = holder->replaceChild(static_cast<xuiControl*>(jigSawPuzzle_), std::move(puzzleControl));
    game->setPuzzle(puzzle);
    root_.invalidateAll();
}

void kaApplication::unloadJigSawLevel() {
    kaJigSawGame* game = getJigSawGame();
    if (game == nullptr) return;
    // Every piece back in the puzzle first: nothing of the page may point into it.
    kaJigSawGamePuzzle* puzzle = game->getPuzzle();
    game->clear();
    game->setPuzzle(nullptr);
    if (jigSawPlaceholder_ != nullptr && puzzle != nullptr) {
        if (auto* holder = dynamic_cast<xuiContainer*>(puzzle->getParent())) {
            // The puzzle comes back and goes; the document its textures live in after it.
            std::unique_ptr<xuiControl> left = holder->replaceChild(puzzle, std::move(jigSawPlaceholder_));
        }
    }
    jigSawPlaceholder_.reset();
    jigSawLevel_.reset();
    root_.invalidateAll();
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
    game->start(jigSawScene_, jigSawLevel_.get());
    if (pda_ != nullptr) {
        pda_->setClockPaused(profile_ != nullptr && profile_->isfirsttimejigsaw);
        pda_->showText(kJigSawText);
        pda_->slideBarDown(0, 0.25f);
        pda_->showCounters(false, false);
    }
    setupPdaForMiniGame(false, true, true);
    setPdaForPage(kJigSawPage, false);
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
        pda_->showText(kJigSawText);
        pda_->showCounters(false, false);
    }
    setupPdaForMiniGame(false, false, false);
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

void kaApplication::onJigSawFinished() { ++jigSawWins_; }

void kaApplication::onFinalJigSawFinished() { ++finalJigSawWins_; }

}  // namespace lum
