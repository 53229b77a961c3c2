// The picture games' levels, starts and ends: place the objects and spot the
// difference (modes of a scene) and the silhouette game (a level's game).
#include <string>

#include "application/kaApplication.h"
#include "application/kaMusicThemes.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "base/Random.h"
#include "minigames/place/kaPlaceGame.h"
#include "minigames/place/kaPlaceGameObjects.h"
#include "minigames/silhouette/kaSilhouetteGame.h"
#include "minigames/silhouette/kaSilhouetteGameObjects.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "minigames/spotdiff/kaSpotDiffObjects.h"
#include "widgets/kaImage.h"
#include "widgets/kaPda.h"

namespace lum {
namespace {

// Loads, starts and winds up three games that share one pattern. A level's document goes into a
// content holder, and the objects node found in it is handed to the game as its root. A start
// method then restarts the music, deals the objects, copies their number into the profile, sets up
// the panel and makes the game the pause target. The level has to be loaded before the start,
// since starting loads nothing. Events from the games are passed on to the application's general
// handlers.
constexpr int kSpotDiffPage = 4;
constexpr int kPlacePage = 7;
constexpr int kSilhouettePage = 8;
constexpr int kTrayBar = 1;
constexpr int kDefaultObjects = 10;
constexpr float kHowToPlaySeconds = 0.2f;
constexpr float kGameDoneDelay = 1.0f;

}  // namespace

// These three getters give null when the page node is unset or of another type, so the methods
// here treat a missing game as nothing to do.
kaPlaceGame* kaApplication::getPlaceGame() const { return dynamic_cast<kaPlaceGame*>(placeGame_); }
kaSilhouetteGame* kaApplication::getSilhouetteGame() const { return dynamic_cast<kaSilhouetteGame*>(silhouetteGame_); }
kaSpotDiffGame* kaApplication::getSpotDiffGame() const { return dynamic_cast<kaSpotDiffGame*>(spotDiffGame_); }

// --- Levels ---

bool kaApplication::loadPlaceLevel(const std::wstring& file) {
    kaPlaceGame* game = getPlaceGame();
    if (game == nullptr) return false;
    // The old level goes before the new file is read, so a failed load leaves the game with no
    // level rather than the previous one.
    unloadPlaceLevel();
    xuiNode* objects = placeContent_.swapIn(loadDocument(file), placeObjects_, kKindPlaceObjects);
    // If no objects node was found, the cast of null gives null and the game is left without a
    // root.
    game->setObjectsRoot(dynamic_cast<kaPlaceGameObjects*>(objects));
    root_.invalidateAll();
    return objects != nullptr;
}

void kaApplication::unloadPlaceLevel() {
    kaPlaceGame* game = getPlaceGame();
    if (game == nullptr) return;
    // The game lets go of its objects and its root before the content is cleared, so it never
    // keeps a pointer into a cleared document.
    game->clear();
    game->setObjectsRoot(nullptr);
    placeContent_.clear();
}

bool kaApplication::loadSilhouetteLevel(const std::wstring& file) {
    kaSilhouetteGame* game = getSilhouetteGame();
    if (game == nullptr) return false;
    unloadSilhouetteLevel();
    xuiNode* objects = silhouetteContent_.swapIn(loadDocument(file), silhouetteObjects_, kKindSilhouetteObjects);
    game->setObjectsRoot(dynamic_cast<kaSilhouetteGameObjects*>(objects));
    root_.invalidateAll();
    return objects != nullptr;
}

void kaApplication::unloadSilhouetteLevel() {
    kaSilhouetteGame* game = getSilhouetteGame();
    if (game == nullptr) return;
    // Same order as for the place game: game first, then root, then content.
    game->clear();
    game->setObjectsRoot(nullptr);
    silhouetteContent_.clear();
}

bool kaApplication::loadSpotDiffLevel(const std::wstring& file, const std::wstring& sceneName) {
    kaSpotDiffGame* game = getSpotDiffGame();
    if (game == nullptr) return false;
    unloadSpotDiffLevel();
    xuiNode* objects = spotDiffContent_.swapIn(loadDocument(file), spotDiffObjects_, kKindSpotDiffObjects);
    game->setObjectsRoot(dynamic_cast<kaSpotDiffObjects*>(objects));
    // The scene name goes in together with the mode; without a profile the mode counts as not
    // unlimited.
    game->setSceneName(sceneName, profile_ != nullptr && profile_->playingUnlimited);
    root_.invalidateAll();
    return objects != nullptr;
}

void kaApplication::unloadSpotDiffLevel() {
    kaSpotDiffGame* game = getSpotDiffGame();
    if (game == nullptr) return;
    // A difference in flight goes back into its picture before the picture goes.
    game->reset();
    game->setObjectsRoot(nullptr);
    spotDiffContent_.clear();
}

void kaApplication::loadPlaceScene(const std::wstring& scene) {
    unloadPlaceLevel();
    // Scene "attic" loads place_attic.pog. An empty name just unloads.
    if (!scene.empty()) loadPlaceLevel(L"place_" + scene + L".pog");
}

void kaApplication::loadSpotDiffScene(const std::wstring& scene) {
    unloadSpotDiffLevel();
    // Scene "attic" loads spot_attic.std, and the bare name is passed along for the game to keep.
    if (!scene.empty()) loadSpotDiffLevel(L"spot_" + scene + L".std", scene);
}

void kaApplication::resetSpotDiffGame() {
    if (kaSpotDiffGame* game = getSpotDiffGame()) game->reset();
}

// --- Starts ---

namespace {

// A level that gives zero or a negative count gets 10 objects; a count of 7 stays 7.
int objectCountOr(int count) { return count > 0 ? count : kDefaultObjects; }

}  // namespace

void kaApplication::startPictureGameMusic() {
    // The start methods call this before game->start, so the seed is fresh when the objects are
    // dealt.
    seedGameRandom(milliseconds());
    // Resets the theme number, so the track starts over even if the mini-game theme was already
    // set.
    stopMusicTheme();
    playTheme(kMiniGameTheme);
}

// The items-left counters, shown with the total in the unlimited mode.
void kaApplication::setupPdaForPictureGame(int page, bool hintEnabled, bool clockPaused) {
    // Callers set profile_->objects first, because the labels are refreshed at the end of this
    // method. The page is a parameter since page_ still holds the previous page while switchPage
    // is entering a new one.
    if (pda_ == nullptr) return;
    const bool unlimited = profile_ != nullptr && profile_->playingUnlimited;
    if (pda_->getClock() != nullptr) pda_->setRelaxedMode(pda_->isRelaxed());
    pda_->setClockPaused(clockPaused);
    setupPdaForMiniGame(hintEnabled, true, true);
    setPdaForPage(page, false);
    pda_->showCounters(true, unlimited);
    pda_->setTotalItemsVisible(unlimited);
    pda_->refreshLabel(kaPda::kAllLabels);
}

void kaApplication::startSpotDiffGame() {
    kaSpotDiffGame* game = getSpotDiffGame();
    // Unlike the other two starts, this one needs a profile and does nothing without it.
    if (game == nullptr || profile_ == nullptr) return;
    startPictureGameMusic();
    game->start(objectCountOr(currentLevelObjects()));
    // Read after the start, so it is the number really in play, which need not be the number asked
    // for.
    profile_->objects = game->countRemaining();
    const bool firstTime = profile_->isfirsttimestdgame;
    if (pda_ != nullptr) pda_->showText(kaPda::kNoText);
    // On the first visit hint is off and the clock stands still: firstTime true passes (4, false,
    // true). Later visits pass (4, true, false).
    setupPdaForPictureGame(kSpotDiffPage, !firstTime, firstTime);
    if (pda_ != nullptr) pda_->setButtonEnabled(kaPda::kMapButton, !firstTime);
    setPauseTarget(game);
}

void kaApplication::startPlaceGame() {
    kaPlaceGame* game = getPlaceGame();
    if (game == nullptr) return;
    startPictureGameMusic();
    // The tray's panel: the heads-up display's second slide bar, raised.
    game->setTrayPanel(pda_ != nullptr ? pda_->getSlideBar(kTrayBar) : nullptr);
    if (pda_ != nullptr) pda_->slideBarUp(kTrayBar, 0.0f);
    // The tray panel is handed over before this call, so the game has it when it deals its
    // objects.
    game->start(objectCountOr(currentLevelObjects()));
    // A missing profile counts as a returning player, so the hint is enabled and the clock runs.
    const bool firstTime = profile_ != nullptr && profile_->isfirsttimeplacegame;
    if (profile_ != nullptr) profile_->objects = game->getCount();
    setupPdaForPictureGame(kPlacePage, !firstTime, firstTime);
    setPauseTarget(game);
}

void kaApplication::startSilhouetteGame() {
    kaSilhouetteGame* game = getSilhouetteGame();
    if (game == nullptr) return;
    startPictureGameMusic();
    game->setPanel(pda_ != nullptr ? pda_->getSlideBar(kTrayBar) : nullptr);
    if (pda_ != nullptr) pda_->slideBarUp(kTrayBar, 0.0f);
    game->start(objectCountOr(currentLevelObjects()));
    if (profile_ != nullptr) profile_->objects = game->countRemaining();
    // There is no first-time case here: hint is on and the clock runs from the start.
    setupPdaForPictureGame(kSilhouettePage, true, false);
    setPauseTarget(game);
}

// --- First-time help ---

void kaApplication::showHowToPlaySpotDiffGame() {
    kaLeaveDialog* dialog = getDialog(L"howToPlaySTDGameDlg");
    if (dialog == nullptr) {
        // Without its dialog nobody would ever start the game.
        enableSpotDiffGame();
        return;
    }
    // The page is made inert before the dialog opens, so buttons and clock do not run behind it.
    setPageInteractive(false);
    showDialog(dialog, 1, kHowToPlaySeconds);
}

void kaApplication::showHowToPlayPlaceGame() {
    // Asks for the first-time flag itself, whereas the spot-the-difference help leaves that to its
    // caller.
    if (profile_ == nullptr || !profile_->isfirsttimeplacegame) return;
    kaLeaveDialog* dialog = getDialog(L"howToPlayPlaceGameDlg");
    // Returns before the page is made inert; otherwise it would stay blocked with no dialog to
    // close.
    if (dialog == nullptr) return;
    setPageInteractive(false);
    showDialog(dialog, 1, kHowToPlaySeconds);
}

void kaApplication::bringSilhouettesHome() {
    // Called by leavePage as well, so it must cope with there being no silhouette game.
    if (kaSilhouetteGame* game = getSilhouetteGame()) game->bringObjectsHome();
}

void kaApplication::enableSpotDiffGame() {
    if (kaSpotDiffGame* game = getSpotDiffGame()) game->setEnabled(true);
}

// --- What the games report ---

void kaApplication::onPictureObjectPlaced() { onObjectPlaced(); }

void kaApplication::onPictureObjectFound() { onObjectFound(); }

void kaApplication::onPlaceGameDone() { onPlaceGameWon(); }

// Locks the panel as soon as the last difference is found, so no button can interrupt the ending.
void kaApplication::onSpotDiffComplete() { setPdaButtonsEnabled(false); }

void kaApplication::onPictureGameDone() {
    // The one-second delay is set for all three games, but only the silhouette page goes on to
    // onMiniGameWon from here. The place game reports its win through onPlaceGameDone instead.
    transitionDelay_ = kGameDoneDelay;
    if (page_ != kSpotDiffPage && page_ != kPlacePage) onMiniGameWon();
}

}  // namespace lum
