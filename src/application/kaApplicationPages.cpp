// Pages, music themes, and pausing and resuming the game.
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "audio/xuiMusicPlayer.h"
#include "base/Random.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "tree/xuiContainer.h"
#include "widgets/kaClock.h"
#include "widgets/kaFloatingPoints.h"
#include "widgets/kaMainMenu.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"

namespace lum {

namespace {

// Moves the game between numbered pages, where page_ holds the current number and 0 means none
// yet. A switch hides the old page's node and runs the new page's steps from a table (save,
// unload, start), or the map's own steps, then shows the new node and changes page_ last. Music is
// tracked by a theme number, so that asking for the theme already set does nothing. Pausing stops
// music, pop-up scores, clock and page in stages, and flags such as paused_ and
// musicPausedWithGame_ tell resuming which stages there are to undo.
constexpr int kMainMenuPage = 1;
constexpr int kMapPage = 2;
constexpr int kEyeSpyPage = 3;
constexpr int kSpotDiffPage = 4;
constexpr int kSilhouettePage = 8;
constexpr int kMatchOnePage = 12;
constexpr int kMatchThreePage = 14;
constexpr int kMissionSummaryPage = 15;
constexpr int kFinalPuzzlePage = 17;
constexpr int kLastPage = 18;
constexpr float kFinalPuzzleSeconds = 1800.0f;

// What entering a page saves: nothing, true when a page was current, the
// profile's unlimited flag, or false.
enum class PageSave { kNone, kAfterAPage, kUnlimited, kPlain };

// enterPage reads the fields in this order: save, then unload, then start. A null start is
// skipped.
struct PageEntry {
    PageSave save;
    int unload;  // -1: no unload call
    kaApplication::Completion start;
};

// Pages 1 to 18; the map (page 2) has steps of its own.
const PageEntry kPageEntries[kLastPage + 1] = {
    {PageSave::kNone, -1, nullptr},
    {PageSave::kAfterAPage, 0, &kaApplication::setupMainMenu},
    {PageSave::kNone, -1, nullptr},
    {PageSave::kUnlimited, 2, &kaApplication::setupEyeSpyScene},
    {PageSave::kUnlimited, 3, &kaApplication::startSpotDiffGame},
    {PageSave::kPlain, 4, &kaApplication::startTileGame},
    {PageSave::kPlain, 5, &kaApplication::startTileRotGame},
    {PageSave::kUnlimited, 6, &kaApplication::startPlaceGame},
    {PageSave::kUnlimited, 7, &kaApplication::startSilhouetteGame},
    {PageSave::kPlain, 8, &kaApplication::startJigSawGame},
    {PageSave::kPlain, 9, &kaApplication::startWordSearchGame},
    {PageSave::kPlain, 10, &kaApplication::startWordJumbleGame},
    {PageSave::kPlain, 11, &kaApplication::startMatchOneGame},
    {PageSave::kPlain, 12, &kaApplication::startMatchTwoGame},
    {PageSave::kPlain, 13, &kaApplication::startMatchThreeGame},
    {PageSave::kPlain, -1, &kaApplication::showMissionSummary},
    {PageSave::kPlain, 15, &kaApplication::startFinalJigSawGame},
    {PageSave::kPlain, 16, &kaApplication::startFinalPuzzle},
    {PageSave::kPlain, 17, &kaApplication::startFinalSilhouettePuzzle},
};

// Gives nullptr for a number without a track, including the 0 that stopMusicTheme leaves behind.
const wchar_t* trackOfTheme(int theme) {
    switch (theme) {
    case 1: return L"mainmenu";
    // The draw picks one of two tracks: 16384 / 32767 is just above 0.5 and gives eyespy1, 16383 /
    // 32767 is just below and gives eyespy2.
    case 2: return static_cast<float>(gameRandom()) / 32767.0f > 0.5f ? L"eyespy1" : L"eyespy2";
    case 3: return L"minigametheme";
    case 4: return L"bonusgame";
    case 5: return L"eyespy1";
    case 6: return L"eyespy2";
    default: return nullptr;
    }
}

}  // namespace

// --- Pages ---

xuiNode* kaApplication::getPageNode(int page) const {
    // The result is null for page 0 and for unknown numbers, and also when the member itself is
    // unset, so callers test it before use.
    switch (page) {
    case 1: return mainMenu_;
    case 2: return map_;
    case 3: return eyeSpyArea_;
    case 4: return spotDiffGame_;
    case 5: return tileGame_;
    case 6: return tileRotGame_;
    case 7: return placeGame_;
    case 8: return silhouetteGame_;
    case 9: return jigSawGame_;
    case 10: return wordSearchGame_;
    case 11: return wordJumbleGame_;
    case 12: return matchOneGame_;
    case 13: return matchTwoGame_;
    case 14: return matchThreeGame_;
    case 15: return missionSummary_;
    case 16: return finalJigSawGame_;
    case 17: return finalPuzzle_;
    case 18: return finalSilhouettePuzzle_;
    default: return nullptr;
    }
}

// While the leave and enter steps run, page_ still holds the old number. Code called from them
// must take the new page as an argument, since methods that read page_, such as
// setPageInteractive, would act on the page being left.
void kaApplication::switchPage(int page) {
    // Asking for the current page does nothing, so this is no way to restart it.
    if (page == page_) return;
    const int previous = page_;
    if (previous == 0 && mainDocument_ != nullptr) mainDocument_->show();
    root_.invalidateAll();
    // Leaving comes first, so a game is reset or its flying pieces are brought back before
    // enterPage unloads other content.
    leavePage(previous, page);
    if (page == kMapPage) {
        enterMapPage(previous);
    } else {
        enterPage(page, previous);
    }
    // Showing a control redraws its rectangle.
    if (xuiNode* node = getPageNode(page)) node->show();
    root_.invalidateAll();
    page_ = page;
}

void kaApplication::leavePage(int page, int next) {
    if (page == kMainMenuPage && distributorLogo_ != nullptr) distributorLogo_->hide();
    if (page == kEyeSpyPage) stopTickingSound();
    // Going to the main menu keeps the game as it stands; going from page 4 to the map, for
    // example, resets it.
    if (page == kSpotDiffPage && next != kMainMenuPage) resetSpotDiffGame();
    // A found silhouette in flight belongs to the level's picture, not to the page.
    if (page == kSilhouettePage) bringSilhouettesHome();
    if (xuiNode* node = getPageNode(page)) node->hide();
}

void kaApplication::enterPage(int page, int previous) {
    // Guards the table index below. The map's row is empty because switchPage sends page 2 to
    // enterMapPage instead.
    if (page < 1 || page > kLastPage) return;
    const PageEntry& entry = kPageEntries[page];
    switch (entry.save) {
    case PageSave::kNone: break;
    case PageSave::kAfterAPage:
        // With no page before it, the first main menu after the start saves nothing.
        if (previous != 0) requestPageProfileSave(true);
        break;
    case PageSave::kUnlimited: requestPageProfileSave(profile_ != nullptr && profile_->playingUnlimited); break;
    case PageSave::kPlain: requestPageProfileSave(false); break;
    }
    // The number passed is one less than the page: entering page 5 calls unloadOtherContent(4).
    if (entry.unload >= 0) unloadOtherContent(entry.unload);
    // Has no effect when coming from the map, which plays the same theme, so the track runs on
    // between the two.
    if (page == kMainMenuPage) playTheme(1);
    // The limit of 1800 seconds, thirty minutes, is set just when the final puzzle is entered
    // straight from the main menu, and before its start method runs.
    if (page == kFinalPuzzlePage && previous == kMainMenuPage && profile_ != nullptr && pda_ != nullptr &&
        pda_->getClock() != nullptr)
        pda_->getClock()->setLimit(kFinalPuzzleSeconds);
    if (entry.start != nullptr) (this->*entry.start)();
}

void kaApplication::enterMapPage(int previous) {
    // Coming from the main menu, the music is left as it is. From elsewhere the stop resets the
    // theme number to 0, without which playTheme(1) would do nothing if theme 1 were still set.
    if (previous != kMainMenuPage) {
        stopMusicTheme();
        playTheme(1);
    }
    // A restarted level skips the store, so the abandoned attempt's finds are not added to the
    // profile.
    if (previous == kEyeSpyPage && eyeSpyArea_ != nullptr && profile_ != nullptr && !levelRestarted_)
        storeSceneProgress();
    // Cleared whichever page was left, so the flag affects one entry to the map at most.
    levelRestarted_ = false;
    setupMap();
}

// The sets found but not yet struck through count as picked, and the shown
// lines are kept for the scene's next visit, under the area's name: in
// unlimited play that is the location's own, apart from the campaign's scene.
void kaApplication::storeSceneProgress() {
    // The two modes move their counters in opposite directions: with two sets pending, the
    // unlimited counter drops by 2, while the campaign one rises by 2.
    const int pending = eyeSpyArea_->countPendingSets();
    const bool unlimited = profile_->playingUnlimited;
    if (unlimited) {
        profile_->pickedobjectsunlimited -= pending;
    } else {
        profile_->pickedobjectslevels += pending;
        if (score_ != nullptr) profile_->perfectsearch = score_->getPerfectCount();
    }
    std::vector<std::wstring> entries;
    eyeSpyArea_->getListState(entries);
    profile_->setSceneItems(eyeSpyArea_->getSceneName(), entries, unlimited);
}

// Records the count and the flag before saving, so both reflect the request even if the save does
// not succeed.
void kaApplication::requestPageProfileSave(bool unlimited) {
    ++pageProfileSaves_;
    lastPageProfileSaveFlag_ = unlimited;
    saveProfile(unlimited);
}

void kaApplication::setPageInteractive(bool on) {
    const int page = page_;
    // The main menu and the state before the first page have nothing to switch here.
    if (page == 0 || page == kMainMenuPage) return;
    if (pda_ != nullptr) {
        switch (page) {
        case 2:
            // On the map both buttons stay off whatever is asked, and the clock is not touched.
            pda_->setButtonEnabled(kaPda::kHintButton, false);
            pda_->setButtonEnabled(kaPda::kMapButton, false);
            break;
        case 3:
        case 4:
            pda_->setButtonEnabled(kaPda::kHintButton, on);
            pda_->setButtonEnabled(kaPda::kMapButton, on);
            pda_->setClockPaused(!on);
            break;
        case 7:
        case 8:
            pda_->setButtonEnabled(kaPda::kHintButton, on);
            pda_->setClockPaused(!on);
            break;
        case 14: {
            // Hint and shuffle need unlimited play as well as an interactive page; without a
            // profile they stay off.
            const bool hints = on && profile_ != nullptr && profile_->playingUnlimited;
            pda_->setButtonEnabled(kaPda::kHintButton, hints);
            pda_->setButtonEnabled(kaPda::kShuffleButton, hints);
            pda_->setClockPaused(!on);
            break;
        }
        // The summary changes neither hint button nor clock, but the menu and pause buttons below
        // still follow the request.
        case 15: break;
        default:
            pda_->setButtonEnabled(kaPda::kHintButton, false);
            pda_->setClockPaused(!on);
            break;
        }
        pda_->setButtonEnabled(kaPda::kMenuButton, on);
        pda_->setButtonEnabled(kaPda::kPauseButton, on);
    }
    // Still drawn either way.
    if (page == kMissionSummaryPage) return;
    // Despite their name, these bits are set while the page is live and cleared to freeze it.
    // setPageFrozen keeps the same sense by passing !frozen.
    if (xuiNode* node = getPageNode(page)) node->setFlagBits(kNodeFrozenBits, on);
}

// Acts on whatever page is current and does not check the previous state, so pauseGame and
// resumeGame decide when it runs.
void kaApplication::setPageFrozen(bool frozen) {
    if (xuiNode* node = getPageNode(page_)) node->setFlagBits(kNodeFrozenBits, !frozen);
    if (page_ == kEyeSpyPage && eyeSpyPlaylist_ != nullptr) eyeSpyPlaylist_->setLinesHidden(frozen);
    if (page_ == kMatchOnePage) setMatchOneGamePaused(frozen);
    if (page_ == kMatchThreePage) setMatchThreeGamePaused(frozen);
}

void kaApplication::setFloatingPointsPaused(bool paused, bool freezeOnly) {
    if (mainDocument_ == nullptr) return;
    // Looks at the document's direct children and goes no deeper. The kind test is what makes the
    // static_cast valid.
    for (int i = 0; i < mainDocument_->getChildCount(); ++i) {
        xuiNode* child = mainDocument_->getChild(i);
        if (child->isKindOf(kNodeFloatingPoints)) static_cast<kaFloatingPoints*>(child)->setPaused(paused, freezeOnly);
    }
}

// Lighter than pauseGame: it covers three pages and leaves paused_, the clock and the music alone.
void kaApplication::setPageAnimationsPaused(bool paused) {
    switch (page_) {
    case kMapPage:
        if (map_ != nullptr) map_->setSceneButtonsActive(!paused);
        break;
    case kEyeSpyPage:
        if (eyeSpyArea_ != nullptr) eyeSpyArea_->setPaused(paused);
        break;
    case kMatchThreePage: setMatchThreeGamePaused(paused); break;
    default: break;
    }
}

// --- Music ---

void kaApplication::playTheme(int theme) {
    // Because a repeated theme is ignored, the random choice for theme 2 holds until another theme
    // is set or the music is stopped.
    if (theme == musicTheme_) return;
    // Remembered even when the theme has no track; in that case the music playing now is not
    // stopped here.
    musicTheme_ = theme;
    const wchar_t* track = trackOfTheme(theme);
    if (track != nullptr) playTrack(track);
}

void kaApplication::playTrack(const std::wstring& track) {
    // musicTheme_ is not changed here, so a track started directly leaves the theme number as it
    // was.
    if (musicPlayer_ == nullptr) return;
    musicPlayer_->play(track);
    // The new track plays on; a later resume must not restart it.
    musicPausedWithGame_ = false;
}

void kaApplication::stopMusicTheme() {
    if (musicPlayer_ != nullptr) musicPlayer_->fadeOutCurrent();
    // Zero lets the same theme start again through playTheme.
    musicTheme_ = 0;
}

// --- Pausing ---

void kaApplication::pauseGame() {
    // 1. The music fades to silence and pauses (once, however often this
    // runs while a pause waits for an effect).
    if (musicPlayer_ != nullptr && !musicPausedWithGame_) {
        musicPlayer_->pause();
        musicPausedWithGame_ = true;
    }
    // 2. An effect runs: the frame pauses the page once it has ended.
    if (inputBlocked_ || pausePending_) {
        // This flag alone leads back into this branch, so whoever carries out the delayed pause
        // must clear it before calling pauseGame again.
        pausePending_ = true;
        return;
    }
    // 3. A dialog is up: only the music.
    if (dialogEffectState_ != 0) return;
    // 4. The pop-up scores and the panel's buttons.
    if (!paused_) {
        setFloatingPointsPaused(true, true);
        setPdaButtonsEnabled(false);
    }
    // 5. The page.
    if (page_ == 0 || page_ == kMainMenuPage) return;
    // Set only after the earlier exits, so it means that the page itself was frozen. A pause that
    // stopped just the music leaves it false.
    paused_ = true;
    if (page_ != kMapPage && pda_ != nullptr) pda_->setClockPaused(true);
    setPageFrozen(true);
}

void kaApplication::resumeGame() {
    // A pause still waiting for an effect is called off.
    pausePending_ = false;
    // False when playTrack has started something new during the pause, and then nothing is
    // resumed.
    if (musicPausedWithGame_) {
        if (musicPlayer_ != nullptr) musicPlayer_->resume();
        musicPausedWithGame_ = false;
    }
    // The music comes back before this test, which is all there is to undo when a dialog was up at
    // the time of the pause.
    if (!paused_) return;
    paused_ = false;
    setFloatingPointsPaused(false, true);
    if (pda_ != nullptr) {
        // Each button goes back to the state the panel reports for it, rather than all being
        // switched on, because pages differ in which ones they allow.
        for (int button :
             {kaPda::kHintButton, kaPda::kMenuButton, kaPda::kPauseButton, kaPda::kMapButton, kaPda::kShuffleButton})
            pda_->setButtonEnabled(button, pda_->wasButtonEnabled(button));
    }
    setPageFrozen(false);
    // The pause did not stop the clock on the map, and on the mission summary the clock stays
    // stopped.
    if (page_ != kMapPage && page_ != kMissionSummaryPage && pda_ != nullptr) pda_->setClockPaused(false);
}

}  // namespace lum
