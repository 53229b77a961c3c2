// Screens, the splash sequence and the screen fades.
#include <algorithm>
#include <cmath>

#include "Win32.h"
#include "application/kaApplication.h"
#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodePlace.h"
#include "application/kaPlayerProfile.h"
#include "audio/xuiMusicPlayer.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "render/RenderContext.h"
#include "traversal/xuiInvalidateTraversal.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "traversal/xuiRenderingTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaImage.h"
#include "scenes/kaEyeSpyArea.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaMainMenu.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"

namespace lum {
namespace {

// Screen numbers index the table in getScreenNode, whose slot 0 is empty. Screens 1 to 5 form the
// opening sequence and have no page.
constexpr int kFirstScreen = 1;
constexpr int kLastScreen = 23;
constexpr int kFirstPageScreen = 6;  // screens 6 to 23 show pages 1 to 18
constexpr float kSplashFade = 1.25f;
constexpr float kSplashHold = 0.5f;
constexpr float kTitleHold = 2.5f;
constexpr float kTitleFadeIn = 1.75f;
constexpr float kPageCrossFade = 1.0f;
constexpr float kSceneFade = 0.5f;
constexpr float kEndTolerance = 0.002f;
// Progress per second for a fade without duration: even a frame of 0.001 seconds gives 1000, which
// fadeProgress clamps to the end value.
constexpr float kInstantSpeed = 1.0e6f;
constexpr float kMusicFadeInterval = 0.25f;
constexpr float kSlideBarSeconds = 0.25f;
// A follow-up may start another effect; a chain of them is finished too,
// but never without end.
constexpr int kLongestEffectChain = 32;
// The update flag is left out, so a captured node is drawn but stands still during the fade.
constexpr int kCapturedFlags = kNodeTraverse | kNodeRender;

bool hasPicture(const xuiImage* image) {
    return image != nullptr && image->getTexture() != nullptr && image->getTexture()->getSurface() != nullptr;
}

float fadeProgress(const kaApplication::ScreenFade& fade) {
    // Progress runs from `from` to `to` and works as brightness. A half-second fade-out has speed
    // 2, so after 0.25 seconds it is 1 + 2 * 0.25 * (0 - 1) = 0.5.
    return std::clamp(fade.from + fade.speed * fade.elapsed * (fade.to - fade.from), 0.0f, 1.0f);
}

bool fadeReachedEnd(const kaApplication::ScreenFade& fade, float progress) {
    return std::fabs(progress - fade.to) <= kEndTolerance;
}

// Screen 8 is page 3 and screen 22 is page 17, the numbers that onTransitionFinished passes to
// switchPage directly.
int pageOf(int screen) { return screen - kFirstPageScreen + 1; }

void setLabelShown(xuiNode* root, const wchar_t* id, bool shown) {
    if (xuiNode* label = findNode(id, kNodeLabel, root)) label->setFlagBits(kNodeShownBits, shown);
}

}  // namespace

// --- Changing screens ---

void kaApplication::changeScreen(int screen) {
    // Kept apart from currentScreen_, which still names the screen being left during a fade-out.
    // onTransitionFinished compares the two to learn that the map is giving way to a scene.
    requestedScreen_ = screen;
    switch (screen) {
    case 1:
    case 2:
    case 3:
    case 4: fadeInScreen(screen, kSplashFade, false); break;
    case 5: fadeInScreen(5, 0.25f, true); break;
    case 6:
        // The page switch follows at the end of the fade.
        if (currentScreen_ == 8) {
            fadeInScreen(6, 1.0f, true);
        } else {
            fadeInScreen(6, 0.2f, false);
        }
        break;
    case 8: {
        stopMusicTheme();
        // A scene with its own entry in the music table plays that track; a scene without one, or
        // an empty scene name, falls back to theme 2. musicTheme_ becomes 2 by hand for a track,
        // since playTheme isn't called.
        const auto track = sceneName_.empty() ? musicTable_.end() : musicTable_.find(sceneName_);
        if (track != musicTable_.end()) {
            playTrack(track->second);
            musicTheme_ = 2;
        } else {
            playTheme(2);
        }
        // The scene starts when the screen it leaves has faded out.
        fadeOutScreen(currentScreen_, kSceneFade);
        break;
    }
    // Only the request is recorded; no fade starts here.
    case 20: break;
    case 22:
        // Coming from screen 21, the old screen fades out first, and onTransitionFinished then
        // switches to page 17 and fades screen 22 in. From elsewhere the page is cross-faded at
        // once.
        if (currentScreen_ == 21) {
            fadeOutScreen(21, kSceneFade);
        } else {
            crossFadeToPage(22, pageOf(22));
        }
        break;
    default:
        if (screen == 7 || (screen >= 9 && screen <= 19) || screen == 21 || screen == 23)
            crossFadeToPage(screen, pageOf(screen));
        break;
    }
}

void kaApplication::crossFadeToPage(int screen, int page) {
    // Has to come before the page switch: finishing the old effect runs its follow-up, which may
    // switch pages itself and would otherwise undo this one.
    finishRunningEffect();
    switchPage(page);
    // Updates the new page once before the fade captures it, because the cross-fade shows a single
    // picture taken at the start.
    xuiUpdateTraversal(frameTime_).traverse(&root_);
    previousScreen_ = currentScreen_;
    currentScreen_ = screen;
    fadeScreenNode(screen, 1, kPageCrossFade, true);
}

void kaApplication::fadeInScreen(int screen, float seconds, bool picture) {
    if (screen < kFirstScreen || screen > kLastScreen) return;
    // Must run while currentScreen_ still names the old screen, since the follow-up of the effect
    // it finishes is chosen by that number.
    finishRunningEffect();
    // The second publisher splash loads the resources; a sequence that
    // passes it by loads them on its way to the title, and starts the theme
    // that splash's fade-out would have started.
    if ((screen == 4 || screen == 5) && !resourcesLoaded_) {
        loadResourcesOnce();
        playTheme(1);
    }
    previousScreen_ = currentScreen_;
    currentScreen_ = screen;
    fadeScreenNode(screen, 1, seconds, picture);
}

void kaApplication::fadeOutScreen(int screen, float seconds) {
    // currentScreen_ is left alone on purpose of the follow-up, which uses it to tell which screen
    // has just gone dark.
    if (screen < kFirstScreen || screen > kLastScreen) return;
    finishRunningEffect();
    fadeScreenNode(screen, 2, seconds, false);
}

// A screen the documents lack is passed over, its follow-up run at once, so
// the sequence goes on instead of stopping there; the hold before its
// fade-out was its own.
void kaApplication::fadeScreenNode(int screen, int mode, float seconds, bool picture) {
    const bool fadeIn = mode == 1;
    xuiNode* node = getScreenNode(screen);
    if (node == nullptr) {
        if (!fadeIn) transitionDelay_ = 0.0f;
        onTransitionFinished(fadeIn);
        return;
    }
    // Mode 1 runs from 0 to 1 and mode 2 from 1 to 0. The mode chooses the follow-up; `picture`
    // separately chooses between the cross-fade and the black veil.
    startScreenTransition(fadeIn ? 0.0f : 1.0f, fadeIn ? 1.0f : 0.0f, seconds * 1000.0f, node, mode, picture);
}

void kaApplication::loadResourcesOnce() {
    if (resourcesLoaded_) return;
    // Set before loading, so a call made during loadResources returns at once.
    resourcesLoaded_ = true;
    loadResources();
}

// --- The fade itself ---

void kaApplication::startScreenTransition(float from, float to, float durationMs, xuiNode* node, int mode,
                                          bool picture) {
    // There is one ScreenFade for all fades. A node still held by the previous one must be back in
    // its tree before the fields are overwritten.
    finishRunningEffect();
    ScreenFade& fade = screenFade_;
    fade.from = from;
    fade.to = to;
    // No duration: over by the first frame that takes time.
    fade.speed = durationMs > 0.0f ? 1000.0f / durationMs : kInstantSpeed;
    fade.elapsed = 0.0f;
    fade.mode = mode;
    if (node != nullptr) captureScreenNode(node);
    setEffectCallback(picture ? &fadeInStep : &fadeOutStep, &fade);
    inputBlocked_ = true;
}

void kaApplication::captureScreenNode(xuiNode* node) {
    ScreenFade& fade = screenFade_;
    if (!fade.document) fade.document = std::make_unique<xuiDocument>();
    if (!fade.picture) {
        fade.picture = std::make_unique<xuiTexture>();
        fade.picture->create(windowWidth, windowHeight);
    }
    xuiNode* parent = node->getParent();
    // Index and flags are read before the node is detached; afterwards its place among its
    // siblings could no longer be found.
    const int index = childIndex(parent, node);
    const int flags = node->getFlags();
    std::unique_ptr<xuiNode> owned = detachNode(node);
    if (!owned) return;  // no owner to give it back to: the fade draws without it
    fade.node = node;
    fade.parent = parent;
    fade.savedFlags = flags;
    fade.index = index;
    node->setFlags(kCapturedFlags);
    fade.document->addChild(std::move(owned));
    fade.document->invalidateAll();
    // The node's picture, over opaque black, for a cross-fade.
    DriverSurface* surface = fade.picture->getSurface();
    if (surface == nullptr) return;
    const Rect whole{0, 0, windowWidth, windowHeight};
    // fadeInStep uses this same alpha as its blend strength, so a fade cut short would leave the
    // texture partly transparent for the next one.
    surface->alpha = 255;
    RenderContext ctx(fade.picture.get());
    ctx.pushClip(whole);
    ctx.clearRect(whole, surface->aMask);
    xuiInvalidateTraversal().traverse(fade.document.get());
    xuiRenderingTraversal(ctx).traverse(fade.document.get());
    fade.document->clearDirty();
}

void kaApplication::releaseScreenNode() {
    ScreenFade& fade = screenFade_;
    if (fade.node != nullptr && fade.index >= 0) {
        // Undoes captureScreenNode: the saved flags return and the node goes back at its old
        // index, so the order among its siblings is kept. The fields are then cleared, which makes
        // a second call harmless.
        fade.node->setFlags(fade.savedFlags);
        std::unique_ptr<xuiNode> owned = fade.document->removeChild(fade.node);
        if (owned) insertAt(fade.parent, std::move(owned), fade.index);
    }
    fade.node = nullptr;
    fade.parent = nullptr;
    fade.savedFlags = 0;
    fade.index = -1;
}

// The veil: the node drawn live, frozen, under black that thins or thickens.
bool kaApplication::fadeOutStep(RenderContext& ctx, kaApplication* app, void* data, float seconds) {
    auto& fade = *static_cast<ScreenFade*>(data);
    // The hold before a fade-out: while it runs, elapsed stands still and the step returns true
    // without drawing. Only then does the fade begin, from its full duration.
    if (app->transitionDelay_ > 0.0f) {
        app->transitionDelay_ -= seconds;
        return true;
    }
    app->transitionDelay_ = 0.0f;
    fade.elapsed += seconds;
    const float p = fadeProgress(fade);
    const Rect whole{0, 0, app->windowWidth, app->windowHeight};
    ctx.pushClip(whole);
    if (fade.document) {
        fade.document->invalidateAll();
        xuiRenderingTraversal(ctx).traverse(fade.document.get());
    }
    // The veil is the reverse of the progress: at 0.25 the black has alpha 191, at 0 it covers
    // everything.
    ctx.setFillColor(0, 0, 0, static_cast<int>((1.0f - p) * 255.0f));
    ctx.fillRect(whole);
    // Kept last because finishing may start the next fade in this same struct; nothing after it
    // should read `fade`.
    if (fadeReachedEnd(fade, p)) app->finishScreenFade();
    return false;
}

// The cross-fade: each frame blends the picture over the last, so the screen
// converges on it. It never waits for the transition delay.
bool kaApplication::fadeInStep(RenderContext& ctx, kaApplication* app, void* data, float seconds) {
    auto& fade = *static_cast<ScreenFade*>(data);
    fade.elapsed += seconds;
    const float p = fadeProgress(fade);
    if (DriverSurface* surface = fade.picture ? fade.picture->getSurface() : nullptr) {
        const Rect whole{0, 0, app->windowWidth, app->windowHeight};
        // Half progress gives alpha 127. The tolerance can end the fade at 0.998, which still
        // draws at 254, so the last frame is practically the full picture.
        surface->alpha = static_cast<uint8_t>(std::clamp(static_cast<int>(p * 255.0f), 0, 255));
        ctx.pushClip(whole);
        ctx.drawTexture(whole, fade.picture.get(), 0, 0);
    }
    if (fadeReachedEnd(fade, p)) app->finishScreenFade();
    return false;
}

void kaApplication::finishScreenFade() {
    const bool fadedIn = screenFade_.mode == 1;
    // The node goes back and the callback is cleared before the follow-up runs. A follow-up often
    // starts another fade, which first finishes whatever effect is still set and would otherwise
    // finish this one again.
    releaseScreenNode();
    inputBlocked_ = false;
    setEffectCallback(nullptr, nullptr);
    onTransitionFinished(fadedIn);
}

void kaApplication::finishRunningEffect() {
    // Each pass ends one effect and runs its follow-up. If all nodes exist, interrupting the
    // fade-in of screen 3 goes through 3 in, 3 out, 4 in, 5 in, 5 out and 6 in, so resources are
    // loaded and the menu page is set on the way.
    for (int i = 0; i < kLongestEffectChain && effectCallback_ != nullptr; ++i) {
        if (effectCallback_ == &dialogEffectStep) {
            finishDialogEffect();
        } else if (isScreenFadeRunning()) {
            finishScreenFade();
        } else {
            // Someone else's effect has nothing to put back.
            inputBlocked_ = false;
            setEffectCallback(nullptr, nullptr);
        }
    }
}

bool kaApplication::isScreenFadeRunning() const {
    return effectCallback_ == &fadeInStep || effectCallback_ == &fadeOutStep;
}

void kaApplication::abandonRunningEffect() {
    // Unlike finishRunningEffect, this runs no follow-up: the borrowed node or dialog is put back
    // and the sequence ends there. An effect of another kind is left running.
    if (isScreenFadeRunning()) {
        releaseScreenNode();
    } else if (effectCallback_ == &dialogEffectStep) {
        restoreDialog();
    } else {
        return;
    }
    setEffectCallback(nullptr, nullptr);
    inputBlocked_ = false;
}

bool kaApplication::runningEffectHoldsNodeOf(const xuiNode* root) const {
    // The parent is tested rather than the node, because the node is out of its tree while the
    // effect holds it.
    const xuiNode* parent = nullptr;
    if (isScreenFadeRunning()) {
        parent = screenFade_.parent;
    } else if (effectCallback_ == &dialogEffectStep) {
        parent = dialogEffect_.parent;
    }
    return root != nullptr && parent != nullptr && parent->isInside(root);
}

// --- What follows a fade ---

void kaApplication::onTransitionFinished(bool fadedIn) {
    // Fade-outs have a follow-up only on the splash screens, the map (7) and screen 21; each
    // fade-in from screen 6 upwards goes to onPageFadedIn.
    const int screen = currentScreen_;
    if (screen >= 1 && screen <= 5) {
        onSplashFinished(screen, fadedIn);
    } else if (fadedIn) {
        onPageFadedIn(screen);
    } else if (screen == 7) {
        if (requestedScreen_ == 8 && !sceneName_.empty()) {
            // A scene that can't load leaves the player on the map.
            if (!loadEyeSpyScene(sceneName_)) {
                requestedScreen_ = 7;
                fadeInScreen(7, kSceneFade, false);
                return;
            }
            switchPage(3);
            fadeInScreen(8, kSceneFade, false);
        }
    } else if (screen == 21) {
        switchPage(17);
        fadeInScreen(22, kSceneFade, false);
    }
}

void kaApplication::onSplashFinished(int screen, bool fadedIn) {
    switch (screen) {
    case 1:
    case 2:
        if (fadedIn) {
            // The fade-in has already been cleared at this point, so the hold set here applies to
            // the fade-out started next. Screen 1 or 2 thus takes 1.25 + 0.5 + 1.25 = 3 seconds.
            transitionDelay_ = kSplashHold;
            fadeOutScreen(screen, kSplashFade);
        } else {
            fadeInScreen(screen == 1 ? nextSplashScreen() : 3, kSplashFade, false);
        }
        break;
    case 3:
        if (fadedIn) {
            // Loading falls between the fade-in and the fade-out, while this splash stands fully
            // visible; it needs no extra hold.
            loadResourcesOnce();
            fadeOutScreen(3, kSplashFade);
        } else {
            playTheme(1);
            fadeInScreen(4, kSplashFade, false);
        }
        break;
    case 4:
        // Screen 4 has no fade-out of its own: the title is cross-faded over it.
        if (!fadedIn) break;
        if (map_ != nullptr) map_->playSound(kaMap::kTitleSound);
        fadeInScreen(5, kTitleFadeIn, true);
        break;
    case 5:
        if (fadedIn) {
            if (titleAnimation_ != nullptr) titleAnimation_->setFlagBits(kNodeUpdate, true);
            transitionDelay_ = kTitleHold;
            fadeOutScreen(5, kSplashFade);
        } else {
            // Safe only after the title's fade-out: finishScreenFade has already put the title's
            // node back in its tree, so the fade holds none of the splash nodes.
            releaseSplashScreens();
            if (musicPlayer_ != nullptr) {
                musicPlayer_->setFadeInInterval(kMusicFadeInterval);
                musicPlayer_->setFadeOutInterval(kMusicFadeInterval);
            }
            if (minimize_ != nullptr) minimize_->setFlagBits(kNodeRender, isFullScreenOpen());
            showVersionText_ = false;
            fadeInScreen(6, kSplashFade, false);
        }
        break;
    default: break;
    }
}

void kaApplication::onPageFadedIn(int screen) {
    switch (screen) {
    case 6:
        switchPage(1);
        // The dialog needs all three: a profile, a completed game and the first-time flag. The
        // page takes no input while it is up.
        if (profile_ != nullptr && gameCompleted_ && profile_->isfirsttimerestartgame) {
            setPageInteractive(false);
            transitionDelay_ = 0.0f;
            showDialog(getDialog(L"firstTimeRestartGameDlg"), 2, 0.2f);
        }
        break;
    case 7:
        if (profile_ == nullptr) break;
        // The cases exclude one another, and their order decides: unlimited play reveals
        // background 1 whatever the level, then come the first mission and a new level with their
        // dialogs, and only without either is the current level's background revealed.
        if (profile_->playingUnlimited) {
            const bool finished = profile_->isunlimitedsaffinish || profile_->isunlimitedbonusfinish;
            if (map_ != nullptr)
                map_->revealLevelBackground(1, finished ? kaMap::kFinishedRevealSeconds : kaMap::kRevealSeconds);
        } else if (profile_->isfirsttimemap && profile_->level == 1) {
            if (auto* label = dynamic_cast<xuiLabel*>(findNode(L"missionplayername", kNodeLabel, mainDocument_)))
                label->setCaption(profile_->username.c_str());
            setPageInteractive(false);
            transitionDelay_ = 0.0f;
            showDialog(getDialog(L"startMissionDlg"), 2, 0.5f);
        } else if (profile_->isnewlevel && profile_->level > 1) {
            // Cleared as soon as it is seen, so returning to the map in the same level doesn't
            // announce it again.
            profile_->isnewlevel = false;
            setPageInteractive(false);
            // Tells whether a level follows the current one. With 5 levels, index 3 gives 3 < 4
            // and the ordinary label; index 4 gives the final-level label. Exactly one of the two
            // is shown.
            const bool levelAfter = levels_ != nullptr && levels_->getCurrentIndex() < levels_->getChildCount() - 1;
            kaLeaveDialog* dialog = getDialog(L"beginLevelDlg");
            if (dialog != nullptr) {
                if (auto* label = dynamic_cast<xuiLabel*>(
                        findNode(L"beginlevellabel", kNodeLabel, dialog->getOverlay()));
                    label != nullptr && levelAfter && pda_ != nullptr && pda_->getLabel(kaPda::kLevelLabel) != nullptr)
                    label->setCaption(pda_->getLabel(kaPda::kLevelLabel)->getCaption().c_str());
                setLabelShown(dialog->getOverlay(), L"beginlevellabel", levelAfter);
                setLabelShown(dialog->getOverlay(), L"beginfinallevellabel", !levelAfter);
            }
            transitionDelay_ = 0.0f;
            showDialog(dialog, 1, 0.5f);
        } else if (map_ != nullptr && currentLevel_ != nullptr) {
            map_->revealLevelBackground(currentLevel_->mapbg, kaMap::kRevealSeconds);
        }
        break;
    case 8:
        // The timer starts from zero for every scene, and introTimerStep raises the slide bar once
        // 0.1 seconds have passed.
        sceneIntro_.elapsed = 0.0f;
        sceneIntro_.delay = 0.1f;
        setFrameCallback(&introTimerStep, &sceneIntro_);
        break;
    case 9: showHowToPlaySpotDiffGame(); break;
    case 10: showHowToPlayTileGame(); break;
    case 11: showHowToPlayTileRotGame(); break;
    case 12: showHowToPlayPlaceGame(); break;
    case 14: showHowToPlayJigSaw(); break;
    case 15: showHowToPlayWordSearchGame(); break;
    case 17: showHowToPlayMatchOneGame(); break;
    case 18: showHowToPlayMatchTwoGame(); break;
    case 19: startMatchThreePage(); break;
    case 21: showHowToPlayFinalPuzzle(false); break;
    // Stage 3 is saved as 2 (stage 1 as 0).
    case 22: showHowToPlayFinalPuzzle(profile_ != nullptr && profile_->finalpuzzle == 2); break;
    case 23: showHowToPlayFinalPuzzle1(); break;
    // Screens 13, 16 and 20 have nothing to start here.
    default: break;
    }
}

void kaApplication::introTimerStep(kaApplication* app, void* data, float seconds) {
    auto& timer = *static_cast<IntroTimer*>(data);
    timer.elapsed += seconds;
    if (timer.elapsed < timer.delay) return;
    // Taken off before the bar moves, so the timer fires once. With frames of 0.04 seconds it
    // fires on the third, at 0.12.
    app->setFrameCallback(nullptr, nullptr);
    if (app->pda_ != nullptr && app->pda_->getSlideBar(0) != nullptr) app->pda_->slideBarUp(0, kSlideBarSeconds);
}

// --- Screens and their nodes ---

xuiNode* kaApplication::getScreenNode(int screen) const {
    // The position in the table is the screen number, so screen 8 gives eyeSpyArea_. A new screen
    // needs its node here and kLastScreen raised to match, since that constant guards the index.
    xuiNode* const nodes[] = {
        nullptr,          distributorSplash_,
        publisherSplash_, velmoraSplash_,
        titleBack_,       title_,
        mainMenu_,        map_,
        eyeSpyArea_,      spotDiffGame_,
        tileGame_,        tileRotGame_,
        placeGame_,       silhouetteGame_,
        jigSawGame_,      wordSearchGame_,
        wordJumbleGame_,  matchOneGame_,
        matchTwoGame_,    matchThreeGame_,
        missionSummary_,  finalJigSawGame_,
        finalPuzzle_,     finalSilhouettePuzzle_,
    };
    return screen < kFirstScreen || screen > kLastScreen ? nullptr : nodes[screen];
}

int kaApplication::nextSplashScreen() const {
    // At the start a splash counts only if its picture has a surface; after screen 1 the node
    // alone is enough. If no candidate exists the result is 0, which fadeInScreen ignores as out
    // of range.
    if (currentScreen_ == 0) {
        if (hasPicture(distributorSplash_)) return 1;
        if (hasPicture(publisherSplash_)) return 2;
        if (hasPicture(velmoraSplash_)) return 3;
    } else if (currentScreen_ == 1) {
        if (publisherSplash_ != nullptr) return 2;
        if (velmoraSplash_ != nullptr) return 3;
    }
    if (titleBack_ != nullptr) return 4;
    if (title_ != nullptr) return 5;
    if (mainMenu_ != nullptr) return 6;
    return 0;
}

// --- The distributor's logo ---

bool kaApplication::hitDistributorLogo(int x, int y) const {
    // The logo reacts only on the main menu page and only when there is a link to open.
    if (page_ != 1 || distributorLogo_ == nullptr || distributorLink_.empty()) return false;
    return distributorLogo_->getRect(true).contains(x, y);
}

// A link the system can't open is no reason to end the game.
void kaApplication::openDistributorLink() {
    if (!distributorLink_.empty()) platform::openLink(distributorLink_);
}

}  // namespace lum
