// The match-three game's level, start, help popups and win.
#include <cwchar>
#include <string>

#include "application/kaApplication.h"
#include "application/kaMusicThemes.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "application/kaShown.h"
#include "audio/xuiSFX.h"
#include "base/ContentText.h"
#include "base/Random.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaClock.h"
#include "widgets/kaImageFade.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum {
namespace {

// Runs the match-three game both as a level's closing mini-game and as the chain of bonus levels
// in unlimited play. The board belongs to a document held in matchThreeContent_ and the game is
// only pointed at it, so startNextBonusGameLevel loads the level before it starts the game.
// playingUnlimited decides the way at the start and again at the win: the campaign goes on through
// onMiniGameWon, while the chain raises bonusgamelevel and offers the next level or, past the
// last, ends the mode.
constexpr int kMatchThreePage = 14;
constexpr int kMatchThreeScreen = 19;
constexpr float kBarSeconds = 0.25f;
constexpr float kArrowFadeSeconds = 0.3f;
constexpr int kPointsUpBelow = 280;

const wchar_t* const kHelpPanels[] = {L"match3_help_db1", L"match3_help_db2"};

// A missing game, a panel other than 0 or 1, or a missing container gives null, on which both
// popup methods return before touching any button.
xuiContainer* helpPanel(kaMatchThreeGame* game, int panel) {
    if (game == nullptr || panel < 0 || panel > 1) return nullptr;
    return dynamic_cast<xuiContainer*>(findNode(kHelpPanels[panel], kNodeContainer, game));
}

void fadeArrowIn(xuiImage* arrow) {
    if (arrow == nullptr) return;
    arrow->show();
    // Alpha goes to 0 first, so the fade starts from nothing even if the arrow was still visible
    // from an earlier popup.
    arrow->setAlpha(0.0f);
    fadeImageTo(*arrow, 1.0f, kArrowFadeSeconds);
}

}  // namespace

kaMatchThreeGame* kaApplication::getMatchThreeGame() const { return dynamic_cast<kaMatchThreeGame*>(matchThreeGame_); }

// --- Level ---

bool kaApplication::loadMatchThreeLevel(const std::wstring& file) {
    kaMatchThreeGame* game = getMatchThreeGame();
    if (game == nullptr) return false;
    // The old board is taken off the game before its document is swapped for the new one.
    unloadMatchThreeLevel();
    xuiNode* board = matchThreeContent_.swapIn(loadDocument(file), matchThreeBoard_, kKindMatchThreeBoard);
    // A failed load, or a node that is no board, leaves the game with a null board.
    game->setBoard(dynamic_cast<kaMatchThreeGameBoard*>(board));
    root_.invalidateAll();
    return board != nullptr;
}

void kaApplication::unloadMatchThreeLevel() {
    kaMatchThreeGame* game = getMatchThreeGame();
    if (game == nullptr) return;
    // The board is emptied and detached while its document still exists. With matchThreeContent_
    // cleared first, the game would be left pointing at a board that is gone.
    if (kaMatchThreeGameBoard* board = game->getBoard()) board->clear();
    game->setBoard(nullptr);
    matchThreeContent_.clear();
}

// --- Start ---

void kaApplication::startMatchThreeGame() {
    kaMatchThreeGame* game = getMatchThreeGame();
    if (game == nullptr) return;
    // Seeding from the clock gives each start its own random sequence.
    seedGameRandom(milliseconds());
    // A theme already playing runs on, so the music doesn't start over between bonus levels.
    if (musicTheme_ != kMiniGameTheme) {
        stopMusicTheme();
        playTheme(kMiniGameTheme);
    }
    const bool bonus = profile_ != nullptr && profile_->playingUnlimited;
    const bool firstTime = profile_ != nullptr && profile_->isfirsttimematchthreegame;
    game->setStoryMode(!bonus);
    if (bonus) {
        // The scene is the one pickRandomLocation chose. The last argument is true just on the
        // chain's final level, for example 20 of 20.
        game->start(sceneName_, false, profile_->bonusgamelevel == profile_->maxbonusgamelevel);
    } else {
        // The campaign's scene was stored by startMiniGame along with the level file.
        game->start(miniGameScene_, firstTime, false);
    }
    if (pda_ != nullptr) {
        if (pda_->getClock() != nullptr) pda_->setRelaxedMode(pda_->isRelaxed());
        // On a first visit the clock starts out paused.
        pda_->setClockPaused(firstTime);
        pda_->showText(kaPda::kNoText);
        pda_->slideBarDown(0, kBarSeconds);
        setShown(findNode(L"match3minigamegoal", kNodeLabel, game), !bonus);
        setShown(findNode(L"match3bonusgamegoal", kNodeLabel, game), bonus);
        setupPdaForMiniGame(bonus, true, !bonus);
        setPdaForPage(kMatchThreePage, bonus);
        pda_->setButtonEnabled(kaPda::kShuffleButton, bonus);
        setShown(pda_->getButton(kaPda::kShuffleButton), bonus);
        pda_->hideItemCounters();
        pda_->refreshLabel(kaPda::kAllLabels);
    }
    // Both the pause button and the hot spot that ends the pause get the game as their underlay.
    setPauseTarget(game);
}

void kaApplication::startMatchThreePage() {
    // Cleared here and not in startMatchThreeGame, which still reads the flag to choose the
    // first-time start and to hold the clock.
    if (profile_ != nullptr) profile_->isfirsttimematchthreegame = false;
    setPageInteractive(true);
    if (kaMatchThreeGame* game = getMatchThreeGame()) {
        if (xuiSFX* sound = game->getSound(kaMatchThreeGame::kStartSound)) sound->play();
    }
}

void kaApplication::setMatchThreeGamePaused(bool paused) {
    if (kaMatchThreeGame* game = getMatchThreeGame()) game->setPaused(paused);
}

// --- Help popups ---

void kaApplication::showMatchThreeHelp(bool show, int panel, int x, int y) {
    xuiContainer* help = helpPanel(getMatchThreeGame(), panel);
    if (help == nullptr) return;
    setPdaButtonsEnabled(!show);
    // Comes after the call for all the buttons, so the map button ends up off whether the popup is
    // shown or hidden.
    if (pda_ != nullptr) pda_->setButtonEnabled(kaPda::kMapButton, false);
    setShown(help, show);
    if (!show) return;
    // Each panel has its own offset from x. For x = 400, panel 0 lands at 125 and panel 1 at 96;
    // for x = 100, panel 0 would land at -175 and is held at -5.
    int left = x - (panel == 0 ? 275 : 304);
    if (left < -5) left = -5;
    auto* up = dynamic_cast<xuiImage*>(findNode(L"match3_help_arrowup", kNodeImage, help));
    auto* down = dynamic_cast<xuiImage*>(findNode(L"match3_help_arrowdown", kNodeImage, help));
    const bool pointsUp = y < kPointsUpBelow;
    fadeArrowIn(pointsUp ? up : down);
    setShown(pointsUp ? down : up, false);
    // A target high on the screen gets the popup under it with the up arrow: y = 200 puts its top
    // at 192. From 280 down it goes above with the down arrow: y = 400 puts it at 100.
    help->setPositionXY(left, pointsUp ? y - 8 : y - 300);
}

void kaApplication::closeMatchThreeHelp(int panel) {
    xuiContainer* help = helpPanel(getMatchThreeGame(), panel);
    if (help == nullptr) return;
    setPdaButtonsEnabled(true);
    // Must follow the general call, which would otherwise switch the hint button back on.
    if (pda_ != nullptr) pda_->setButtonEnabled(kaPda::kHintButton, false);
    help->hide();
}

// --- The bonus game ---

std::wstring kaApplication::bonusLevelFile(int level) {
    wchar_t name[32];
    // Level 7 gives matchthree07.mtg. Two digits are the minimum, not a limit, and 32 characters
    // hold the name for any int.
    std::swprintf(name, 32, L"matchthree%02d.mtg", level);
    return name;
}

void kaApplication::startNextBonusGameLevel() {
    if (profile_ == nullptr) return;
    // onMatchThreeWon has already raised bonusgamelevel, so this is the level to play now, and the
    // save below stores that number.
    loadMatchThreeLevel(bonusLevelFile(profile_->bonusgamelevel));
    pickRandomLocation();
    saveProfile(false);
    startMatchThreeGame();
    changeScreen(kMatchThreeScreen);
}

// --- Won ---

void kaApplication::onMatchThreeWon() {
    if (profile_ == nullptr || !profile_->playingUnlimited) {
        onMiniGameWon();
        return;
    }
    if (score_ != nullptr) {
        profile_->unlimitedbonusscore = score_->getScore();
        const int mode = profile_->unlimitedmode;
        // A reference, so the assignment below writes straight into the profile's best score for
        // this mode.
        int& best = mode == 0 ? profile_->bestunlimitedsafscore : profile_->bestunlimitedbonusscore;
        const int current = profile_->getUnlimitedScore(mode);
        if (current > best) best = current;
        profile_->invalidateRect(profile_->getRect(false));
    }
    if (pda_ != nullptr) pda_->setClockPaused(true);
    profile_->bonusgamelevel += 1;
    // With 20 levels, winning level 19 gives 20 and offers it next; winning level 20 gives 21 and
    // ends the mode.
    if (profile_->bonusgamelevel > profile_->maxbonusgamelevel) {
        showFinishUnlimited();
        return;
    }
    kaLeaveDialog* next = getDialog(L"nextBonusGameLevelDlg");
    if (next == nullptr) return;
    xuiNode* overlay = next->getOverlay();
    auto* line = dynamic_cast<xuiLabel*>(findNode(L"bonusgamelevellabel", kNodeLabel, overlay));
    auto* format = dynamic_cast<xuiLabel*>(findNode(L"bonusgameleveltext", kNodeLabel, overlay));
    // The template sits in a label of its own, so the visible line can be rewritten for every
    // level. The number shown is the coming level's.
    if (line != nullptr && format != nullptr)
        line->setCaption(
            formatContentText(format->getCaption(), {profile_->bonusgamelevel, profile_->maxbonusgamelevel}).c_str());
    showDialog(next, 1, 0.2f);
}

}  // namespace lum
