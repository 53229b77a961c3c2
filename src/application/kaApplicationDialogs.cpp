// The game's dialogs opened and closed, with their timed effects.
#include <algorithm>
#include <cmath>
#include <utility>

#include "application/kaApplication.h"
#include "application/kaNodePlace.h"
#include "controls/xuiFrame.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"
#include "traversal/xuiRenderingTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaLeaveDialog.h"

namespace lum {

namespace {

// Progress this close to the target counts as arrived, so float rounding cannot cost the effect an
// extra frame.
constexpr float kEndTolerance = 0.002f;
// While captured, the overlay has just these two bits. setFlags replaces the whole set, which is
// why captureDialog saves the old flags first.
constexpr int kOverlayCaptureFlags = kNodeTraverse | kNodeRender;

// Modes 2 and 3 grow with progress, 4 and 5 are constant, and 8 and 9 take the frame's own alpha,
// scaled by progress or whole. Mode 3 at p 0.5 gives 95, since the cast drops the fraction of
// 95.5. Other modes, or 8 and 9 without a frame, give 0, and dialogEffectStep then draws no
// dimming.
int dimAlpha(int mode, float p, const xuiFrame* frame) {
    switch (mode) {
    case 2: return static_cast<int>(p * 128.0f);
    case 3: return static_cast<int>(p * 191.0f);
    case 4: return 128;
    case 5: return 191;
    case 8: return frame != nullptr ? static_cast<int>(p * static_cast<float>(frame->getColour().a)) : 0;
    case 9: return frame != nullptr ? frame->getColour().a : 0;
    default: return 0;
    }
}

// Has to run before the pictures are taken, so that in modes 2 to 5 and 8 the frame adds nothing
// to them and dialogEffectStep alone does the dimming. Mode 8 hides the frame instead of clearing
// its alpha, because dimAlpha still reads that alpha.
void prepareFrameForShow(xuiFrame* frame, int mode) {
    if (frame == nullptr) return;
    if (mode >= 2 && mode <= 5) frame->setAlpha(0);
    if (mode == 8) frame->setFlagBits(kNodeRender, false);
}

// Leaves the real frame looking as the last animated step did. The end value is 1 after showing
// and 0 after hiding, so mode 2 ends at alpha 128 or 0.
void applyFrameEnd(xuiFrame* frame, int mode, float to, bool showing) {
    if (frame == nullptr) return;
    switch (mode) {
    case 2: frame->setAlpha(static_cast<int>(to * 128.0f)); break;
    case 3: frame->setAlpha(static_cast<int>(to * 191.0f)); break;
    case 4: frame->setAlpha(128); break;
    case 5: frame->setAlpha(191); break;
    case 8:
    case 9: frame->setFlagBits(kNodeRender, showing); break;
    default: break;
    }
}

}  // namespace

// --- Opening and closing ---

void kaApplication::showDialog(kaLeaveDialog* dialog, int mode, float seconds, Completion completion) {
    // A null dialog, as getDialog returns for an unknown id, changes nothing, and its completion
    // is not run.
    if (dialog == nullptr) return;
    xuiNode* overlay = dialog->getOverlay();
    const bool animated = overlay != nullptr && seconds > 0.0f;
    // Its own overlay caught in a running effect comes back before the dialog
    // changes its flags, or restoring would undo them.
    if (animated || isCapturedOverlay(overlay)) finishRunningEffect();
    dialog->open();
    // Set after the running effect is finished, because finishDialogEffect writes this state too.
    // It stays 1 until the effect ends and makes it 2; without animation it remains 1.
    dialogEffectState_ = 1;
    if (animated) {
        startShowEffect(overlay, dialog->getFrame(), mode, seconds, completion);
    } else {
        runCompletion(completion);
    }
}

void kaApplication::hideDialog(kaLeaveDialog* dialog, float seconds, Completion completion) {
    if (dialog == nullptr) return;
    xuiNode* overlay = dialog->getOverlay();
    const bool animated = overlay != nullptr && seconds > 0.0f;
    if (animated || isCapturedOverlay(overlay)) finishRunningEffect();
    // Closed before the capture, so the flags captureDialog saves are those of the closed dialog,
    // and restoring them at the end does not reopen it.
    dialog->close();
    if (animated) {
        dialogEffectState_ = 3;
        startHideEffect(overlay, seconds, completion);
        return;
    }
    // Nothing to animate: closed at once. Another dialog's effect goes on.
    dialogEffectState_ = 0;
    runCompletion(completion);
}

void kaApplication::runCompletion(Completion completion) {
    if (completion == nullptr) return;
    // Counts completions really started. It rises before the call, so a completion that sets off
    // another one already finds itself counted.
    ++completionsRun_;
    (this->*completion)();
}

// --- The effects ---

void kaApplication::startShowEffect(xuiNode* overlay, xuiFrame* frame, int mode, float seconds, Completion completion) {
    finishRunningEffect();
    DialogEffect& effect = dialogEffect_;
    effect.mode = mode;
    effect.frame = frame;
    // The mode and frame are stored for the later hide as well. The frame is prepared here because
    // runDialogEffect takes both pictures straight away.
    prepareFrameForShow(frame, mode);
    runDialogEffect(overlay, 1, seconds, completion);
}

// Hiding keeps the mode and frame of the last show.
void kaApplication::startHideEffect(xuiNode* overlay, float seconds, Completion completion) {
    finishRunningEffect();
    runDialogEffect(overlay, 2, seconds, completion);
}

void kaApplication::runDialogEffect(xuiNode* overlay, int direction, float seconds, Completion completion) {
    DialogEffect& effect = dialogEffect_;
    // Progress runs from 0 to 1 for showing (direction 1) and from 1 to 0 for hiding (direction
    // 2). Speed is progress per second: 0.2 seconds gives 5.
    effect.from = direction == 1 ? 0.0f : 1.0f;
    effect.to = direction == 1 ? 1.0f : 0.0f;
    effect.speed = seconds > 0.0f ? 1.0f / seconds : 0.0f;
    effect.elapsed = 0.0f;
    effect.direction = direction;
    // The overlay must leave the root tree before the background is drawn, or the dialog would
    // also stand in the frozen scene behind its own fading picture.
    captureDialog(overlay);
    effect.completion = completion;
    renderDialogBackground();
    setEffectCallback(&dialogEffectStep, &effect);
    inputBlocked_ = true;
    // With no duration the speed is 0 and the progress would never move, so the effect ends here,
    // which also unblocks input and runs the completion.
    if (seconds <= 0.0f) finishDialogEffect();
}

void kaApplication::renderDialogBackground() {
    xuiTexture* background = dialogEffect_.background.get();
    if (background == nullptr || background->getSurface() == nullptr) return;
    RenderContext ctx(background);
    ctx.clearRect(Rect{0, 0, windowWidth, windowHeight}, kTextureAlphaMask);  // opaque black
    // The texture was just cleared and holds nothing of earlier frames, so the whole tree is
    // marked for drawing, not just what changed.
    root_.invalidateAll();
    xuiRenderingTraversal(ctx).traverse(&root_);
}

// Called with the DialogEffect that runDialogEffect registered. True lets the live scene draw
// during the delay; after that the step draws the whole window itself and returns false.
bool kaApplication::dialogEffectStep(RenderContext& ctx, kaApplication* app, void* data, float seconds) {
    DialogEffect& effect = *static_cast<DialogEffect*>(data);
    // 1. The scene draws on while the transition delay runs out.
    if (app->transitionDelay_ > 0.0f) {
        // Time spent on the delay is not added to elapsed, so the effect starts from its first
        // value however long the wait was.
        app->transitionDelay_ -= seconds;
        return true;
    }
    // 2. Progress.
    app->transitionDelay_ = 0.0f;
    effect.elapsed += seconds;
    // The sign of to minus from gives the direction. A 0.2 second hide after 0.05 seconds is at 1
    // + 5 * 0.05 * (-1) = 0.75. The clamp catches a long frame that would overshoot.
    const float p = std::clamp(effect.from + effect.speed * effect.elapsed * (effect.to - effect.from), 0.0f, 1.0f);
    // 3-5. The frozen scene, the dimming, the dialog's picture.
    const Rect whole{0, 0, app->windowWidth, app->windowHeight};
    ctx.saveClip();
    ctx.pushClip(whole);
    if (effect.background) ctx.drawTexture(whole, effect.background.get(), 0, 0);
    const int dim = dimAlpha(effect.mode, p, effect.frame);
    if (dim > 0) {
        FrameColour colour;
        // The frame supplies the tint and dim the strength; without a frame the default
        // FrameColour is used.
        if (effect.frame != nullptr) colour = effect.frame->getColour();
        auto channel = [](int c) { return std::clamp(c, 0, 255); };
        ctx.setFillColor(channel(colour.r), channel(colour.g), channel(colour.b), channel(dim));
        ctx.fillRect(whole);
    }
    if (effect.picture && effect.picture->getSurface() != nullptr) {
        // The fade is one alpha for the whole picture: p 0.75 gives 191. The value stays on the
        // surface after the effect, so captureDialog sets it back to 255.
        effect.picture->getSurface()->alpha = static_cast<uint8_t>(std::clamp(static_cast<int>(p * 255.0f), 0, 255));
        ctx.drawTexture(whole, effect.picture.get(), 0, 0);
    }
    ctx.popClip();
    // 6. The end.
    if (std::fabs(p - effect.to) <= kEndTolerance) app->finishDialogEffect();
    // False on the last frame too, since the frozen pictures have already been drawn for it. The
    // completion may have reused the effect by now, so its fields must not be read after the end
    // test.
    return false;
}

// The overlay, frame, input, callback and state are all settled before the completion runs,
// because it may call showDialog or hideDialog and start another effect in the same DialogEffect.
void kaApplication::finishDialogEffect() {
    DialogEffect& effect = dialogEffect_;
    const bool showing = effect.direction == 1;
    restoreDialog();
    applyFrameEnd(effect.frame, effect.mode, effect.to, showing);
    inputBlocked_ = false;
    setEffectCallback(nullptr, nullptr);
    root_.invalidateAll();
    dialogEffectState_ = showing ? 2 : 0;
    // Taken first: the completion runs once, even when it starts the next effect.
    runCompletion(std::exchange(effect.completion, nullptr));
}

bool kaApplication::isCapturedOverlay(const xuiNode* overlay) const {
    // The index is -1 while nothing is held; restoreDialog puts it back to that.
    return overlay != nullptr && dialogEffect_.index >= 0 && dialogEffect_.node == overlay;
}

// --- Capturing the overlay ---

void kaApplication::captureDialog(xuiNode* overlay) {
    DialogEffect& effect = dialogEffect_;
    // Whatever an earlier effect still holds goes home first.
    restoreDialog();
    if (!effect.document) effect.document = std::make_unique<xuiDocument>();
    xuiDocument* document = effect.document.get();
    xuiNode* parent = overlay != nullptr ? overlay->getParent() : nullptr;
    // Read while the overlay still has its parent. A negative index means there is nothing to take
    // out, and the tree stays as it is.
    const int index = childIndex(parent, overlay);
    if (index >= 0) {
        const int flags = overlay->getFlags();
        if (std::unique_ptr<xuiNode> owned = detachNode(overlay)) {
            effect.node = overlay;
            effect.parent = parent;
            effect.savedFlags = flags;
            effect.index = index;
            overlay->setFlags(kOverlayCaptureFlags);
            document->addChild(std::move(owned));
        }
    }
    // The overlay alone, over transparency.
    xuiTexture* picture = effect.picture.get();
    // Without a surface the overlay has still been moved out, so restoreDialog is needed in this
    // case as well.
    if (picture == nullptr || picture->getSurface() == nullptr) return;
    picture->getSurface()->alpha = 255;
    RenderContext ctx(picture);
    ctx.clearRect(Rect{0, 0, windowWidth, windowHeight}, 0);
    document->invalidateAll();
    xuiRenderingTraversal(ctx).traverse(document);
}

void kaApplication::restoreDialog() {
    DialogEffect& effect = dialogEffect_;
    // The fields are emptied before anything else, so a second call finds nothing to restore and
    // returns. captureDialog and finishDialogEffect can therefore both call this freely.
    xuiNode* node = std::exchange(effect.node, nullptr);
    xuiNode* parent = std::exchange(effect.parent, nullptr);
    const int flags = std::exchange(effect.savedFlags, 0);
    const int index = std::exchange(effect.index, -1);
    if (node == nullptr || parent == nullptr || index < 0) return;
    node->setFlags(flags);
    // Back at its old index, the overlay keeps its place in the drawing order among its siblings.
    if (std::unique_ptr<xuiNode> owned = detachNode(node)) insertAt(parent, std::move(owned), index);
}

}  // namespace lum
