// The word search in the application: binding, the level in and out of its
// page (read with the strings of its own section), the starter, the
// first-time help and the win.
#include "application/kaApplication.h"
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

constexpr int kWordSearchPage = 10;
constexpr int kMiniGameTheme = 3;
constexpr int kNoText = 16;
constexpr float kBarSeconds = 0.25f;

void setShown(xuiNode* node, bool shown) {
    if (node != nullptr) node->setFlagBits(kNodeShownBits, shown);
}

}  // namespace

kaWordSearchGame* kaApplication::getWordSearchGame() const { return dynamic_cast<kaWordSearchGame*>(wordSearchGame_); }

void kaApplication::bindWordSearchGame() {
    if (kaWordSearchGame* game = getWordSearchGame()) game->setHost(this);
}

bool kaApplication::loadWordSearchLevel(const std::wstring& file) {
    kaWordSearchGame* game = getWordSearchGame();
    if (game == nullptr) return false;
    unloadWordSearchLevel();
    xmlStringTable strings;
    xmlStringParser parser(strings);
    if (!parser.load(L"wordsearch", L"strings.xml"))
        throw Exception("src\\kaApplication", 10619, "string parser error");
    xuiNode* tiles = wordSearchContent_.swapIn(loadDocument(file, &strings), wordSearchTiles_, kKindWordSearchTiles);
    game->setLevelRoot(static_cast<kaWordSearchGameTiles*>(tiles));
    root_.invalidateAll();
    return tiles != nullptr;
}

void kaApplication::unloadWordSearchLevel() {
    kaWordSearchGame* game = getWordSearchGame();
    if (game == nullptr) return;
    // The tiles and strokes go before the level that holds them.
    game->clear();
    game->setLevelRoot(nullptr);
    wordSearchContent_.clear();
}

void kaApplication::startWordSearchGame() {
    kaWordSearchGame* game = getWordSearchGame();
    if (game == nullptr) return;
    seedGameRandom(milliseconds());
    stopMusicTheme();
    playTheme(kMiniGameTheme);
    game->start(miniGameScene_);
    if (pda_ != nullptr) {
        if (pda_->getClock() != nullptr) pda_->setRelaxedMode(pda_->isRelaxed());
        pda_->setClockPaused(profile_ != nullptr && profile_->isfirsttimewordsearchgame);
        pda_->showText(kNoText);
        pda_->slideBarDown(0, kBarSeconds);
        for (int i = 0; i < kaPda::kLockIcons; ++i) pda_->setLockIconVisible(false, i, false);
        pda_->showCounters(false, false);
        setShown(pda_->getLabel(kaPda::kTotalItemsLabel), false);
        setShown(pda_->getLabel(kaPda::kTotalItemsData), false);
        pda_->invalidateRect(pda_->getRect(false));
    }
    setupPdaForMiniGame(false, true, true);
    setPdaForPage(kWordSearchPage, false);
    setPauseTarget(game);
}

void kaApplication::showHowToPlayWordSearchGame() {
    kaLeaveDialog* dialog = getDialog(L"howToPlayWordSearchGameDlg");
    if (profile_ == nullptr || !profile_->isfirsttimewordsearchgame || dialog == nullptr) {
        setPageInteractive(true);
        return;
    }
    profile_->isfirsttimewordsearchgame = false;
    setPageInteractive(false);
    showDialog(dialog, 1, 0.2f);
}

void kaApplication::onWordSearchWon() { onMiniGameWon(); }

}  // namespace lum
