// The tile games: binding, their levels in and out of their pages, their
// starters and their first-time help.
#include "application/kaApplication.h"
#include "application/kaMusicThemes.h"
#include "application/kaLevelSwap.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "base/Random.h"
#include "controls/xuiLabel.h"
#include "minigames/tilerot/kaTileRotGame.h"
#include "minigames/tilerot/kaTileRotGameObjects.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/tileswap/kaTileGameObjects.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum {

namespace {

// Matches the page of the "trg" row in the mini-game table; the two have to change together.
constexpr int kTileRotPage = 6;
constexpr float kBarSeconds = 0.25f;
constexpr float kHelpSeconds = 0.2f;

}  // namespace

// The cast gives null both for an unset pointer and for a node of another class, so callers need
// only one null test.
kaTileGame* kaApplication::getTileGame() const { return dynamic_cast<kaTileGame*>(tileGame_); }
kaTileRotGame* kaApplication::getTileRotGame() const { return dynamic_cast<kaTileRotGame*>(tileRotGame_); }

void kaApplication::bindTileGames() {
    if (kaTileGame* game = getTileGame()) game->setHost(this);
    if (kaTileRotGame* game = getTileRotGame()) game->setHost(this);
}

// --- Levels ---

bool kaApplication::loadTileLevel(const std::wstring& file) {
    kaTileGame* game = getTileGame();
    if (game == nullptr) return false;
    // The old level goes out before the new file is read. swapIn would clear the old content by
    // itself, but the game has to drop its tiles and its level root before that content is
    // deleted. If the file then fails to load, the placeholder is back in the page and the game
    // has no level root.
    unloadTileLevel();
    const bool loaded = swapLevelIn<kaTileGameObjects>(*game, tileContent_, loadDocument(file), tileGameObjects_,
                                                       kKindTileGameObjects);
    // Needed on failure too, because the unload above may already have changed the page.
    root_.invalidateAll();
    return loaded;
}

void kaApplication::unloadTileLevel() {
    if (kaTileGame* game = getTileGame()) takeLevelOut(*game, tileContent_);
}

bool kaApplication::loadTileRotLevel(const std::wstring& file) {
    kaTileRotGame* game = getTileRotGame();
    if (game == nullptr) return false;
    unloadTileRotLevel();
    const bool loaded = swapLevelIn<kaTileRotGameObjects>(*game, tileRotContent_, loadDocument(file),
                                                          tileRotGameObjects_, kKindTileRotGameObjects);
    root_.invalidateAll();
    return loaded;
}

void kaApplication::unloadTileRotLevel() {
    if (kaTileRotGame* game = getTileRotGame()) takeLevelOut(*game, tileRotContent_);
}

// --- Starters ---

void kaApplication::startTileGame() {
    kaTileGame* game = getTileGame();
    if (game == nullptr) return;
    // Seeded before start, so that a draw the game makes while starting already uses the new seed.
    seedGameRandom(milliseconds());
    stopMusicTheme();
    playTheme(kMiniGameTheme);
    game->start(miniGameScene_);
    if (pda_ != nullptr) {
        // The flag has to be read before showHowToPlayTileGame clears it; with the help called
        // first, the clock would not be held. Without a profile the clock is not held either.
        startTilePanel(profile_ != nullptr && profile_->isfirsttimetilegame);
        // The level's number, or the unlimited level's in unlimited play.
        const bool unlimited = profile_ != nullptr && profile_->playingUnlimited;
        pda_->setLabelShown(kaPda::kFinalPuzzleLabel, false);
        // Exactly one of these two labels is shown; a missing profile counts as normal play.
        pda_->setLabelShown(kaPda::kLevelLabel, !unlimited);
        pda_->setLabelShown(kaPda::kUnlimitedLevelLabel, unlimited);
    }
    setPauseTarget(game);
}

void kaApplication::startTileRotGame() {
    kaTileRotGame* game = getTileRotGame();
    if (game == nullptr) return;
    seedGameRandom(milliseconds());
    stopMusicTheme();
    playTheme(kMiniGameTheme);
    game->start(miniGameScene_);
    if (pda_ != nullptr) startBarPanel(kTileRotPage, profile_ != nullptr && profile_->isfirsttimetilerotgame);
    setPauseTarget(game);
}

// Uses pda_ without a test, so callers check it first. The word jumble and word search starters
// come through here too, while startTileGame calls startTilePanel directly and sets its own
// labels.
void kaApplication::startBarPanel(int page, bool clockPaused) {
    pda_->showText(kaPda::kNoText);
    pda_->slideBarDown(0, kBarSeconds);
    startTilePanel(clockPaused);
    setPdaForPage(page, false);
}

void kaApplication::startTilePanel(bool clockPaused) {
    // Hands the pda its own setting back, so the mode itself stays as it was.
    if (pda_->getClock() != nullptr) pda_->setRelaxedMode(pda_->isRelaxed());
    pda_->setClockPaused(clockPaused);
    setupPdaForMiniGame(false, true, true);
    pda_->hideItemCounters();
}

// --- First-time help ---

void kaApplication::showHowToPlayTileGame() {
    if (profile_ == nullptr || !profile_->isfirsttimetilegame) return;
    // Cleared in the profile, so later calls return at the test above without touching the page.
    profile_->isfirsttimetilegame = false;
    setPageInteractive(false);
    if (kaLeaveDialog* dialog = getDialog(L"howToPlayTileGameDlg")) showDialog(dialog, 1, kHelpSeconds);
}

void kaApplication::showHowToPlayTileRotGame() {
    if (profile_ == nullptr || !profile_->isfirsttimetilerotgame) return;
    profile_->isfirsttimetilerotgame = false;
    setPageInteractive(false);
    if (kaLeaveDialog* dialog = getDialog(L"howToPlayTileRotGameDlg")) showDialog(dialog, 1, kHelpSeconds);
}

}  // namespace lum
