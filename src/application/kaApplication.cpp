#include "application/kaApplication.h"

#include <algorithm>
#include <cstdio>

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "base/Exception.h"
#include "base/vynPath.h"
#include "controls/xuiButton.h"
#include "controls/xuiCursor.h"
#include "controls/xuiImage.h"
#include "controls/xuiUse.h"
#include "factory/kaXMLExtension.h"
#include "minigames/jigsaw/kaJigSawGamePiece.h"
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "scenes/kaInteractiveStartItem.h"
#include "traversal/xuiEventTraversal.h"
#include "traversal/xuiInvalidateTraversal.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "traversal/xuiRenderingTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaEditBox.h"
#include "widgets/kaMap.h"
#include "widgets/kaPickingTraversal.h"
#include "xml/xmlStringParser.h"
#include "xml/xuiXMLParser.h"

namespace lum {

namespace {

constexpr float kLongestFrame = 0.1f;
constexpr Rect kVersionTextClip{720, 580, 80, 20};
constexpr int kVAlignTop = 3;
constexpr int kButtonShownBits = kNodeTraverse | kNodeUpdate | kNodeRender | kNodeEvents;

std::unique_ptr<xuiTexture> blankScreenPicture(int w, int h) {
    auto texture = std::make_unique<xuiTexture>();
    texture->create(w, h);
    if (texture->getSurface() != nullptr) texture->getSurface()->alpha = 255;
    return texture;
}

}  // namespace

kaApplication::kaApplication() = default;

kaApplication::~kaApplication() = default;

namespace {

// The run routine reads the options through the host's fields.
void showOptionValues(const kaOptions& options, xuiApplicationHost& host) {
    host.musicVolume = options.getMusicVolume();
    host.soundVolume = options.getSoundVolume();
    host.fullScreen = options.isFullScreen();
}

}  // namespace

void kaApplication::loadConfig() {
    options_.loadConfig(vynPath::combine(executableFolder, L"config.txt"), distributorLink_);
    showOptionValues(options_, *this);
}

void kaApplication::loadOptions() {
    options_.load(vynPath::combine(options_.userFolder(), L"options.mso"));
    showOptionValues(options_, *this);
}

void kaApplication::loadMusicTable() {
    kaOptions::loadMusicTable(vynPath::combine(executableFolder, L"music.txt"), musicTable_);
}

bool kaApplication::saveOptions() {
    options_.setFullScreen(fullScreen);
    options_.setVersionText(optionsVersionComment);
    showOptionValues(options_, *this);
    const FileWriteResult result = options_.save();
    if (!result.ok()) std::fprintf(stderr, "options not saved: %s\n", result.message.c_str());
    return result.ok();
}

uint32_t kaApplication::milliseconds() const { return clock_ ? clock_() : driverCall(&DisplayDriver::getTicks); }

bool kaApplication::isFullScreenOpen() const { return screen != nullptr && (screen->flags & kVideoFullScreen) != 0; }

void kaApplication::setFrameCallback(FrameCallback callback, void* data) {
    frameCallback_ = callback;
    frameData_ = data;
}

void kaApplication::setEffectCallback(EffectCallback callback, void* data) {
    effectCallback_ = callback;
    effectData_ = data;
}

// --- The display mode ---

// Reached from a button's click inside the update walk, so it presents the
// switched screen itself and never runs a frame of its own.
void kaApplication::setDisplayMode(bool fullScreen, bool store) {
    // 1. Keep a copy of the picture across the mode change.
    xuiTexture saved;
    saved.create(windowWidth, windowHeight);
    const Rect whole{0, 0, windowWidth, windowHeight};
    auto copyPicture = [&](xuiTexture* from, xuiTexture* to) {
        RenderContext context(to);
        context.pushClip(whole);
        context.drawTexture(whole, from, 0, 0);
    };
    if (screenTexture) copyPicture(screenTexture.get(), &saved);
    // 2. Switch on the screen and re-point the screen texture at the new
    // surface. A failed switch leaves the driver on the mode it had.
    DriverSurface* previous = driverSetTarget(nullptr);
    const bool switched = driverCall(&DisplayDriver::changeVideoMode, screen,
                                     fullScreen ? kVideoFullScreen : kVideoWindowed) != 0;
    if (screenTexture) screenTexture->shareSurface(driverCall(&DisplayDriver::getTarget));
    driverSetTarget(previous);
    // 3. The picture comes back.
    if (screenTexture) copyPicture(&saved, screenTexture.get());
    // 4. The pointer starts in the middle of a full screen.
    const bool full = isFullScreenOpen();
    if (switched && full) driverCall(&DisplayDriver::warpMouse, windowWidth / 2, windowHeight / 2);
    // 5. The button that leaves full screen is drawn only there.
    if (minimize_ != nullptr) minimize_->setFlagBits(kNodeRender, full);
    // 6. The choice becomes the option, unless the screen refused it.
    if (store && switched) {
        this->fullScreen = fullScreen;
        saveOptions();
    }
    // 7. The switched screen is shown at once.
    driverCall(&DisplayDriver::flip, screen);
}

// --- Start-up and resources ---

bool kaApplication::startUp() {
    nextSaveNumber_ = findHighestSaveNumber();
    loadSplashScreens();
    screenFade_.picture = blankScreenPicture(windowWidth, windowHeight);
    dialogEffect_.picture = blankScreenPicture(windowWidth, windowHeight);
    dialogEffect_.background = blankScreenPicture(windowWidth, windowHeight);
    changeScreen(nextSplashScreen());
    return true;
}

void kaApplication::loadResources() {
    xmlStringParser strings(strings_);
    if (!strings.load(L"main", L"strings.xml")) throw Exception("src\\kaApplication", 549, "string parser error");
    loadMainDocument();
    // The splash screens still own the screen: the main document is neither
    // drawn over them nor clicked through their holds until the first page.
    if (mainDocument_ != nullptr && page_ == 0) mainDocument_->hide();
    loadMusicTable();
    if (score_ != nullptr) score_->loadConstants(L"scoring.txt");
}

// --- Input ---

void kaApplication::onInputEvent(const InputEvent& event) {
    const bool press = event.type == kInputButtonDown;
    // 1. In full screen a press on the "minimize" image goes back to a window.
    if (press && minimize_ != nullptr && isFullScreenOpen() &&
        minimize_->getRect(true).contains(event.button.x, event.button.y)) {
        setDisplayMode(false, true);
        return;
    }
    // 2. Nothing gets through a fade or dialog effect.
    if (inputBlocked_) return;
    // 3. The document tree.
    xuiEventTraversal(event).traverse(&root_);
    // 4. The distributor's logo opens its link, from a window.
    if (press && event.button.button == 1 && hitDistributorLogo(event.button.x, event.button.y)) {
        if (isFullScreenOpen()) setDisplayMode(false, false);
        openDistributorLink();
    }
}

// --- The cursor ---

void kaApplication::updateCursor() {
    if (cursor_ == nullptr || inputBlocked_) return;
    const Point mouse = getMousePosition();
    kaPickingTraversal picking;
    xuiNode* picked = picking.pick(&root_, mouse.x, mouse.y, -1);
    if (const wchar_t* shape = cursorShapeFor(picked, picking.pickedThroughUse())) cursor_->setShape(shape);
}

const wchar_t* kaApplication::cursorShapeFor(xuiNode* picked, bool throughUse) const {
    if (picked == nullptr) return L"arrow";
    if (picked->isKindOf(kNodeButton)) {
        if (!throughUse && !picked->hasFlags(kButtonShownBits)) return L"arrow";
        // Null: the button has set its own shape; a button without one shows the arrow.
        return static_cast<xuiButton*>(picked)->applyCursor(cursor_.get()) ? nullptr : L"arrow";
    }
    if (picked->isKindOf(kKindEditBox)) {
        auto* edit = dynamic_cast<kaEditBox*>(picked);
        return edit != nullptr && edit->applyCursor(cursor_.get()) ? nullptr : L"arrow";
    }
    // A jigsaw piece that can be picked up.
    if (picked->isKindOf(kKindJigSawPiece)) {
        const auto* piece = static_cast<const kaJigSawGamePiece*>(picked);
        return piece->getState() == kaJigSawGamePiece::kLying && !piece->isLocked() ? L"hand" : L"arrow";
    }
    if (picked->isKindOf(kKindFinalPuzzleObject) || picked->isKindOf(kKindFinalSilhouetteObject)) {
        auto* object = dynamic_cast<kaFinalPuzzleObject*>(picked);
        return object != nullptr && object->applyCursor(cursor_.get()) ? nullptr : L"arrow";
    }
    // A start item shows the hand while it is carried.
    if (picked->isKindOf(kKindInteractiveStartItem)) {
        const auto* item = dynamic_cast<const kaInteractiveStartItem*>(picked);
        return item != nullptr && item->getItemState() == kaInteractiveItem::kCarried ? L"hand" : L"arrow";
    }
    if (picked == minimize_) return L"hand";
    if (picked == distributorLogo_ && !distributorLink_.empty()) return L"hand";
    return L"arrow";
}

void kaApplication::updateMapCursor() {
    if (cursor_ == nullptr || map_ == nullptr || inputBlocked_ || page_ != 2) return;
    auto* scenes = static_cast<xuiContainer*>(findNode(L"scenes", kNodeContainer, map_));
    if (scenes == nullptr) return;
    const Point mouse = getMousePosition();
    const Rect origin = scenes->getRect(true);
    for (int i = scenes->getChildCount() - 1; i >= 0; --i) {
        xuiControl* child = scenes->getChild(i);
        if (!child->isKindOf(kKindSceneButton)) continue;
        auto* button = dynamic_cast<xuiButton*>(child);
        if (button == nullptr || button->getState() == kButtonDisabled) continue;
        if (kaPickingTraversal().pick(button, mouse.x - origin.x, mouse.y - origin.y, -1) != nullptr) {
            cursor_->setShape(L"hand");
            return;
        }
    }
}

// --- The frame ---

void kaApplication::tick() {
    // 1. Frame time; the first frame takes 0, a stall at most a tenth of a second.
    const uint32_t now = milliseconds();
    if (firstFrame_) {
        previousTicks_ = now;
        firstFrame_ = false;
    }
    frameTime_ = std::clamp(static_cast<float>(now - previousTicks_) / 1000.0f, 0.0f, kLongestFrame);
    previousTicks_ = now;
    // 2. The pointer's shape.
    updateCursor();
    updateMapCursor();
    // 3-5. Update, the per-frame callback, the changed areas.
    xuiUpdateTraversal(frameTime_).traverse(&root_);
    if (frameCallback_ != nullptr) frameCallback_(this, frameData_, frameTime_);
    xuiInvalidateTraversal().traverse(&root_);
    // 6-7. An effect may take the drawing over; otherwise the dirty rectangles
    // are redrawn. The version text goes over a freshly drawn background each
    // frame, so its soft edges never build up over the last frame's text.
    Region drawn;
    if (screenTexture) {
        const bool versionText = showVersionText_ && versionFont_ != nullptr;
        if (versionText) root_.invalidateRect(kVersionTextClip);
        RenderContext ctx(screenTexture.get());
        const bool drawScene = effectCallback_ == nullptr || effectCallback_(ctx, this, effectData_, frameTime_);
        if (drawScene && !root_.getDirtyRegion().isEmpty()) {
            xuiRenderingTraversal rendering(ctx);
            rendering.traverse(&root_);
            drawn = rendering.getDrawnRegion();
        }
        // 8. The version text.
        if (versionText) {
            drawVersionText(ctx);
            drawn.addRect(kVersionTextClip);
        }
    }
    // 9. What changed is presented: all of it while an effect draws where it
    // likes, else the rectangles drawn this frame, and nothing when none were.
    if (effectCallback_ != nullptr) {
        driverCall(&DisplayDriver::flip, screen);
    } else if (!drawn.isEmpty()) {
        drawn.clampToScreen();
        driverCall(&DisplayDriver::updateRects, screen, drawn.rects().data(), static_cast<int>(drawn.rects().size()));
    }
    // 10. A pause asked for while an effect ran.
    if (pausePending_) {
        pausePending_ = false;
        pauseGame();
    }
}

void kaApplication::drawVersionText(RenderContext& ctx) {
    if (versionFont_ == nullptr || versionText.empty()) return;
    ctx.pushClip(kVersionTextClip);
    ctx.setFont(versionFont_);
    ctx.setHAlign(0);
    ctx.setVAlign(kVAlignTop);
    ctx.drawText(versionText.c_str(), kVersionTextClip.x, kVersionTextClip.y);
    ctx.popClip();
}

// --- Shut-down ---

void kaApplication::releaseLevels() {
    unloadEyeSpyLevel();
    unloadAllMiniGames();
}

// Tolerates a start-up that stopped anywhere: every step skips what was never made.
void kaApplication::release() {
    // No fade or dialog effect outlives the documents its node came from.
    abandonRunningEffect();
    setFrameCallback(nullptr, nullptr);
    screenTexture.reset();
    releaseLevels();
    releaseSplashScreens();
    unbindMainDocument();
    // The effects' pictures go back to the driver before it quits.
    screenFade_.picture.reset();
    dialogEffect_.picture.reset();
    dialogEffect_.background.reset();
}

}  // namespace lum
