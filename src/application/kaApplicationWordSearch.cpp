// The word search in the application: binding, the level in and out of its
// page (read with the strings of its own section), the starter, the
// first-time help and the win.
#include "application/kaApplication.h"
#include "application/kaLevelSwap.h"
#include "application/kaMusicThemes.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "base/Exception.h"
#include "base/Random.h"
#include "minigames/wordsearch/kaWordSearchGame.h"
#include "minigames/wordsearch/kaWordSearchGameTiles.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"
#include "xml/xmlStringParser.h"

namespace lum {

namespace {

// Matches the page of the "wsg" row in the mini-game table.
constexpr int kWordSearchPage = 10;

}  // namespace

kaWordSearchGame* kaApplication::getWordSearchGame() const { return dynamic_cast<kaWordSearchGame*>(wordSearchGame_); }

void kaApplication::bindWordSearchGame() {
    if (kaWordSearchGame* game = getWordSearchGame()) game->setHost(this);
}

bool kaApplication::loadWordSearchLevel(const std::wstring& file) {
    kaWordSearchGame* game = getWordSearchGame();
    if (game == nullptr) return false;
    unloadWordSearchLevel();
    // The table is gone when this method returns, while the document lives on in
    // wordSearchContent_. So loadDocument may use the texts only while it reads the file.
    xmlStringTable strings;
    xmlStringParser parser(strings);
    // A section that doesn't load ends in an exception, where the word jumble answers false. The
    // old level is already out by then, so the game is left without one.
    if (!parser.load(L"wordsearch", L"strings.xml"))
        throw Exception("src\\kaApplication", 10619, "string parser error");
    const bool loaded = swapLevelIn<kaWordSearchGameTiles>(*game, wordSearchContent_, loadDocument(file, &strings),
                                                           wordSearchTiles_, kKindWordSearchTiles);
    root_.invalidateAll();
    return loaded;
}

void kaApplication::unloadWordSearchLevel() {
    if (kaWordSearchGame* game = getWordSearchGame()) takeLevelOut(*game, wordSearchContent_);
}

void kaApplication::startWordSearchGame() {
    kaWordSearchGame* game = getWordSearchGame();
    if (game == nullptr) return;
    seedGameRandom(milliseconds());
    stopMusicTheme();
    playTheme(kMiniGameTheme);
    game->start(miniGameScene_);
    // Read while the first-time flag is still set, since showHowToPlayWordSearchGame clears it: on
    // a first game the clock is held from the start.
    if (pda_ != nullptr) startBarPanel(kWordSearchPage, profile_ != nullptr && profile_->isfirsttimewordsearchgame);
    setPauseTarget(game);
}

void kaApplication::showHowToPlayWordSearchGame() {
    kaLeaveDialog* dialog = getDialog(L"howToPlayWordSearchGameDlg");
    // With no help to show, page input is turned on here, which the tile games' help leaves alone.
    // A missing dialog takes this way too and keeps the flag set, so the help can still appear
    // another time.
    if (profile_ == nullptr || !profile_->isfirsttimewordsearchgame || dialog == nullptr) {
        setPageInteractive(true);
        return;
    }
    profile_->isfirsttimewordsearchgame = false;
    setPageInteractive(false);
    showDialog(dialog, 1, 0.2f);
}

// The game's win report goes straight to the win handling the mini-games share.
void kaApplication::onWordSearchWon() { onMiniGameWon(); }

}  // namespace lum
