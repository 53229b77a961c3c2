// The match-one and memory pairs games in the application: binding, their
// level files onto their pages and off again, their starters and their end.
#include "application/kaApplication.h"
#include "application/kaMusicThemes.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "base/Random.h"
#include "minigames/matchone/kaMatchOneGame.h"
#include "minigames/matchone/kaMatchOneGameBoard.h"
#include "minigames/matchtwo/kaMatchTwoGame.h"
#include "minigames/matchtwo/kaMatchTwoGameBoard.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum {

namespace {

// These are page numbers as setPdaForPage takes them, not the screen numbers that changeScreen
// takes.
constexpr int kMatchOnePage = 12;
constexpr int kMatchTwoPage = 13;
// The panel's text slot shows nothing for an index it never defines.
constexpr int kMatchTwoRuleText = 4;
constexpr int kHelpEffect = 1;
constexpr float kHelpSeconds = 0.2f;

}  // namespace

// The members are plain nodes, so each getter casts on every call and yields null for a missing
// node or one of another type. Callers test the result before use.
kaMatchOneGame* kaApplication::getMatchOneGame() const { return dynamic_cast<kaMatchOneGame*>(matchOneGame_); }
kaMatchTwoGame* kaApplication::getMatchTwoGame() const { return dynamic_cast<kaMatchTwoGame*>(matchTwoGame_); }
kaMatchTwoGameBoard* kaApplication::getMatchTwoBoard() const {
    return dynamic_cast<kaMatchTwoGameBoard*>(matchTwoBoard_);
}

void kaApplication::bindBoardGames() {
    if (kaMatchOneGame* game = getMatchOneGame()) game->setHost(this);
    if (kaMatchTwoGameBoard* board = getMatchTwoBoard()) {
        board->setHost(this);
        // The page's own pictures are remembered before a level can replace them;
        // unloadMatchTwoLevel puts them back. Binding again while a level is loaded would store
        // that level's pictures instead.
        matchTwoFaces_[0] = board->getTileBack();
        matchTwoFaces_[1] = board->getHighlight();
        matchTwoFaces_[2] = board->getSelect();
    }
}

// --- Match-one ---

bool kaApplication::loadMatchOneLevel(const std::wstring& file) {
    kaMatchOneGame* game = getMatchOneGame();
    if (game == nullptr) return false;
    // The old level goes first, so the game has let go of its board before swapIn brings in new
    // content.
    unloadMatchOneLevel();
    xuiNode* board = matchOneContent_.swapIn(loadDocument(file), matchOneBoard_, kKindMatchOneBoard);
    // When no board was found the null passes through the cast, the game is left without a board,
    // and the caller gets false.
    game->setBoard(dynamic_cast<kaMatchOneGameBoard*>(board));
    root_.invalidateAll();
    return board != nullptr;
}

void kaApplication::unloadMatchOneLevel() {
    if (kaMatchOneGame* game = getMatchOneGame()) {
        // The game drops its pieces and its board pointer before the content is cleared, so it
        // keeps no pointer into a level that is gone.
        game->clear();
        game->setBoard(nullptr);
    }
    matchOneContent_.clear();
}

void kaApplication::startMatchOneGame() {
    kaMatchOneGame* game = getMatchOneGame();
    if (game == nullptr) return;
    // Seeding from the clock comes before the start, so that the games differ from one run to the
    // next.
    seedGameRandom(milliseconds());
    stopMusicTheme();
    playTheme(kMiniGameTheme);
    game->start(miniGameScene_);
    showBoardGamePanel(kMatchOnePage, kaPda::kNoText, profile_ != nullptr && profile_->isfirsttimematchonegame);
    setPauseTarget(game);
}

void kaApplication::setMatchOneGamePaused(bool paused) {
    if (kaMatchOneGame* game = getMatchOneGame()) game->setPaused(paused);
}

// --- Memory pairs ---

bool kaApplication::loadMatchTwoLevel(const std::wstring& file) {
    kaMatchTwoGameBoard* page = getMatchTwoBoard();
    if (getMatchTwoGame() == nullptr || page == nullptr) return false;
    unloadMatchTwoLevel();
    matchTwoLevel_ = loadDocument(file);
    // The former level is already unloaded at this point, so a failed load leaves an empty page
    // with its own pictures.
    if (!matchTwoLevel_) return false;
    auto* board = dynamic_cast<kaMatchTwoGameBoard*>(findFirstByType(kKindMatchTwoBoard, matchTwoLevel_.get()));
    if (board == nullptr) return false;
    // The level's board serves as a pattern: its rule, pair count and pictures are copied to the
    // page's board, and its tiles are moved there. The page's board stays the one that is played.
    page->setRule(board->getRule());
    const int pairs = board->getPairsCount();
    // A count outside 1 to kMaxPairs is ignored, and the page keeps the count it had.
    if (pairs >= 1 && pairs <= kaMatchTwoGameBoard::kMaxPairs) page->setPairsCount(pairs);
    if (board->getTileBack() != nullptr) page->setTileBack(board->getTileBack());
    if (board->getHighlight() != nullptr) page->setHighlight(board->getHighlight());
    if (board->getSelect() != nullptr) page->setSelect(board->getSelect());
    while (board->getChildCount() > 0) moveNode(board->getChild(0), page);
    root_.invalidateAll();
    return page->getChildCount() > 0;
}

void kaApplication::unloadMatchTwoLevel() {
    if (kaMatchTwoGameBoard* page = getMatchTwoBoard()) {
        page->removeAllChildren();
        // The level's pictures go with its document.
        page->setTileBack(matchTwoFaces_[0]);
        page->setHighlight(matchTwoFaces_[1]);
        page->setSelect(matchTwoFaces_[2]);
    }
    // The document is released last, since the page borrows the level's pictures until they are
    // swapped back above. For the same reason it is held in a member while the level is played.
    matchTwoLevel_.reset();
}

void kaApplication::startMatchTwoGame() {
    kaMatchTwoGameBoard* board = getMatchTwoBoard();
    kaMatchTwoGame* game = getMatchTwoGame();
    if (game == nullptr || board == nullptr) return;
    seedGameRandom(milliseconds());
    stopMusicTheme();
    playTheme(kMiniGameTheme);
    board->start();
    // Seeded a second time, so that the shuffle does not depend on how many random numbers the
    // start has used up.
    seedGameRandom(milliseconds());
    board->shuffleTiles();
    // The layout follows the shuffle, because the tiles are placed in their new order.
    board->layoutTiles();
    game->showOverlay(miniGameScene_);
    if (pda_ != nullptr) pda_->slideBarDown(0, 0.0f);
    showBoardGamePanel(kMatchTwoPage, kMatchTwoRuleText + board->getRule(),
                       profile_ != nullptr && profile_->isfirsttimematchtwogame);
    setPauseTarget(game);
}

// --- Both ---

// The page has faded in: the first time, the game's help comes up over it.
void kaApplication::showBoardGameHelp(bool firstTime, const wchar_t* dialog) {
    kaLeaveDialog* help = getDialog(dialog);
    if (!firstTime || help == nullptr) {
        setPageInteractive(true);
        return;
    }
    // The page stays blocked while the help is up; closeHowToPlay frees it. Without a help dialog
    // to close, the branch above has to free it at once.
    setPageInteractive(false);
    showDialog(help, kHelpEffect, kHelpSeconds);
}

void kaApplication::showHowToPlayMatchOneGame() {
    // Read before it is cleared below. The start of the game reads the same flag earlier, to pause
    // the clock, so the flag must survive until the page has faded in.
    const bool firstTime = profile_ != nullptr && profile_->isfirsttimematchonegame;
    if (profile_ != nullptr) profile_->isfirsttimematchonegame = false;
    showBoardGameHelp(firstTime, L"howToPlayMatchOneGameDlg");
}

void kaApplication::showHowToPlayMatchTwoGame() {
    const bool firstTime = profile_ != nullptr && profile_->isfirsttimematchtwogame;
    if (profile_ != nullptr) profile_->isfirsttimematchtwogame = false;
    showBoardGameHelp(firstTime, L"howToPlayMatchTwoGameDlg");
}

void kaApplication::showBoardGamePanel(int page, int text, bool firstTime) {
    if (pda_ != nullptr) {
        if (pda_->getClock() != nullptr) pda_->setRelaxedMode(pda_->isRelaxed());
        // On a first game the clock waits behind the help, and closeHowToPlay sets it going.
        pda_->setClockPaused(firstTime);
        pda_->showText(text);
    }
    // Hint and map are shown but disabled, as setupPdaForMiniGame disables the map button in every
    // case.
    setupPdaForMiniGame(false, true, true);
    setPdaForPage(page, false);
    if (pda_ != nullptr) {
        pda_->hideItemCounters();
    }
}

}  // namespace lum
