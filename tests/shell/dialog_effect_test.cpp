// The application's dialogs opened and closed through showDialog and
// hideDialog on the real application (game harness): the dimming modes with
// their frame actions, the effect states, completions, pixels mid-effect, and
// effects that start while another runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "controls/xuiFrame.h"
#include "game_harness.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaLeaveDialog.h"

namespace lum::shell_test {
namespace {

using testing_support::GameHarness;

constexpr FrameColour kSceneColour{200, 200, 200, 255};
constexpr FrameColour kPanelColour{255, 0, 0, 255};
// Alpha 200 differs from the 0, 128 and 191 the modes set, so an untouched frame can be told from
// a changed one.
constexpr FrameColour kDimColour{0, 0, 0, 200};
constexpr Rect kPanel{300, 200, 200, 100};
// Which member is passed hardly matters here: the tests look at how often completions ran, not at
// what this one does.
constexpr kaApplication::Completion kCompletion = &kaApplication::stopMusicTheme;

// The parent takes ownership, and the returned pointer stays good only as long as the parent keeps
// the node.
template <class T>
T* addControl(xuiGroup& parent, const Rect& r, int flags) {
    auto node = std::make_unique<T>();
    // Automatic geometry is switched off before the rect is set, so the container keeps the test's
    // numbers. The constexpr test drops the call for types that are not containers.
    if constexpr (std::is_base_of_v<xuiContainer, T>) node->setAutoGeometry(false, false, false, false);
    node->setRect(r.x, r.y, r.w, r.h, false);
    node->setFlags(flags);
    return parent.addChild(std::move(node));
}

// Same steps for a container as parent, which the group overload does not serve.
template <class T>
T* addControl(xuiContainer& parent, const Rect& r, int flags) {
    auto node = std::make_unique<T>();
    if constexpr (std::is_base_of_v<xuiContainer, T>) node->setAutoGeometry(false, false, false, false);
    node->setRect(r.x, r.y, r.w, r.h, false);
    node->setFlags(flags);
    return parent.addChild(std::move(node));
}

// Borrowed pointers into the main document. The overlay stays null for the dialog built without
// one.
struct TestDialog {
    kaLeaveDialog* dialog = nullptr;
    xuiFrame* frame = nullptr;
    xuiContainer* overlay = nullptr;
};

// Largest difference in red, green or blue, with the top byte ignored. For 0x646464 and 0x636465
// the differences are 1, 0 and 1, so the result is 1.
int channelDistance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {16, 8, 0}) most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return most;
}

// Packs to 0xRRGGBB without masking, so each argument must be within 0 to 255.
uint32_t rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// A small main document: a grey page behind, and dialogs whose frame dims
// the whole screen and whose overlay is a red panel in the middle. One more
// dialog has no overlay at all.
class DialogEffects : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        auto document = std::make_unique<xuiDocument>();
        // The page must exist before the dialogs, because addDialog hands it to each one as
        // underlay.
        page = addControl<xuiContainer>(*document, Rect{0, 0, 800, 600}, kNodeAllFlags);
        addControl<xuiFrame>(*page, Rect{0, 0, 800, 600}, kNodeAllFlags)->setColour(kSceneColour);
        for (int i = 0; i < 3; ++i) dialogs.push_back(addDialog(*document, true));
        bare = addDialog(*document, false);
        // Ownership passes to the application, but the nodes stay where they are in memory, so the
        // pointers gathered above remain usable.
        app().setMainDocument(std::move(document));
        game.step();  // the first frame takes no time
    }

    // Frame and overlay start with the traverse flag alone, which is the closed state a hide must
    // bring back. The dialog node itself carries all flags throughout.
    TestDialog addDialog(xuiDocument& document, bool withOverlay) {
        TestDialog d;
        d.frame = addControl<xuiFrame>(document, Rect{0, 0, 800, 600}, kNodeTraverse);
        d.frame->setColour(kDimColour);
        if (withOverlay) {
            d.overlay = addControl<xuiContainer>(document, kPanel, kNodeTraverse);
            addControl<xuiFrame>(*d.overlay, Rect{0, 0, kPanel.w, kPanel.h}, kNodeAllFlags)->setColour(kPanelColour);
        }
        d.dialog = addControl<kaLeaveDialog>(document, Rect{0, 0, 0, 0}, kNodeAllFlags);
        d.dialog->setFrame(d.frame);
        d.dialog->setOverlay(d.overlay);
        d.dialog->setUnderlay(page);
        return d;
    }

    kaApplication& app() { return game.app(); }
    // A running total, so tests compare it with a count taken beforehand.
    int completions() { return app().getCompletionsRun(); }
    // Frames until the effect has ended; -1 when it runs on past the limit.
    int framesToEnd(int limit = 100) {
        for (int frames = 1; frames <= limit; ++frames) {
            // The step comes before the check, so the frame that ends the effect is counted, and
            // the smallest possible answer is 1.
            game.step();
            if (!app().hasEffect()) return frames;
        }
        return -1;
    }
    // The overlay lies where it was, under the main document.
    void expectOverlayHome(const TestDialog& d, int flags) {
        // Needs a dialog with an overlay. The flags tell the two ends apart: all flags after a
        // show, traverse alone after a hide.
        EXPECT_EQ(d.overlay->getParent(), app().getMainDocument());
        EXPECT_EQ(d.overlay->getFlags(), flags);
        EXPECT_EQ(app().getDialogEffect().index, -1);
        // The effect's own document may be absent or may be left over from an earlier effect. If
        // it is there, it must have given the overlay back.
        if (app().getDialogEffect().document) {
            EXPECT_EQ(app().getDialogEffect().document->getChildCount(), 0);
        }
    }

    GameHarness game;
    xuiContainer* page = nullptr;
    std::vector<TestDialog> dialogs;
    TestDialog bare;
};

// One row of expectations per dimming mode. An alpha of -1 means the value before it still holds:
// the frame's own 200 at the start and after the show, the shown alpha after the hide.
struct ModeCase {
    int mode;
    int startAlpha;   // -1: unchanged
    int shownAlpha;   // after the show; -1: unchanged
    int hiddenAlpha;  // after the hide; -1: unchanged
    bool hidesFrameWhileShowing;
    bool rendersAfterShow;
};

TEST_F(DialogEffects, EveryModeShowsAndHidesWithItsFrameActionsStatesAndOneCompletionEach) {
    // Modes 2 and 3 raise the dim from 0 and take it away again, 4 and 5 leave it at its shown
    // value, and the rest do not touch the alpha. Mode 8 alone keeps the frame unrendered during
    // the show.
    const ModeCase cases[] = {
        {1, -1, -1, -1, false, true},  {2, 0, 128, 0, false, true},   {3, 0, 191, 0, false, true},
        {4, 0, 128, 128, false, true}, {5, 0, 191, 191, false, true}, {6, -1, -1, -1, false, true},
        {7, -1, -1, -1, false, true},  {8, -1, -1, -1, true, true},   {9, -1, -1, -1, false, true},
    };
    const TestDialog& d = dialogs[0];
    for (const ModeCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // The round before may have left another alpha: mode 5 ends at 191, while mode 6 expects
        // 200.
        d.frame->setColour(kDimColour);
        const int before = completions();
        app().showDialog(d.dialog, c.mode, 0.2f, kCompletion);
        EXPECT_EQ(app().getDialogEffectState(), 1);
        EXPECT_TRUE(app().isInputBlocked());
        EXPECT_EQ(app().getDialogEffect().node, d.overlay);
        // The starting alpha is set by showDialog itself, before any frame has run.
        EXPECT_EQ(d.frame->getColour().a, c.startAlpha < 0 ? kDimColour.a : c.startAlpha);
        EXPECT_EQ(d.frame->hasFlags(kNodeRender), !c.hidesFrameWhileShowing);
        EXPECT_EQ(completions(), before);
        // 0.2 s at 25 frames a second.
        EXPECT_EQ(framesToEnd(), 5);
        EXPECT_EQ(app().getDialogEffectState(), 2);
        EXPECT_FALSE(app().isInputBlocked());
        EXPECT_EQ(completions(), before + 1);
        EXPECT_EQ(d.frame->getColour().a, c.shownAlpha < 0 ? kDimColour.a : c.shownAlpha);
        EXPECT_EQ(d.frame->hasFlags(kNodeRender), c.rendersAfterShow);
        expectOverlayHome(d, kNodeAllFlags);

        // It is given a completion too; had that run, the count of before + 2 below would be one
        // too high.
        app().showDialog(nullptr, c.mode, 0.2f, kCompletion);  // nothing at all
        app().hideDialog(d.dialog, 0.2f, kCompletion);
        EXPECT_EQ(app().getDialogEffectState(), 3);
        EXPECT_TRUE(app().isInputBlocked());
        // hideDialog takes no mode, so it has to use the one its show was given.
        EXPECT_EQ(app().getDialogEffect().mode, c.mode);
        EXPECT_EQ(framesToEnd(), 5);
        EXPECT_EQ(app().getDialogEffectState(), 0);
        EXPECT_EQ(completions(), before + 2);
        // Resolves the -1 entries: mode 1 falls through to 200, mode 2 gives its own 0, and mode 4
        // gives 128.
        const int hidden = c.hiddenAlpha < 0 ? (c.shownAlpha < 0 ? kDimColour.a : c.shownAlpha) : c.hiddenAlpha;
        EXPECT_EQ(d.frame->getColour().a, hidden);
        // Modes 8 and 9 take the closed frame out of rendering; the others leave it hidden by the close.
        EXPECT_FALSE(d.frame->hasFlags(kNodeRender));
        expectOverlayHome(d, kNodeTraverse);
        // Further frames must not run the completion a second time.
        game.step(3);
        EXPECT_EQ(completions(), before + 2);
    }
}

TEST_F(DialogEffects, AModeTwoShowEndsAtHalfAlphaAndItsHideAtNone) {
    const TestDialog& d = dialogs[1];
    app().showDialog(d.dialog, 2, 0.2f);
    ASSERT_EQ(framesToEnd(), 5);
    EXPECT_EQ(d.frame->getColour().a, 128);
    app().hideDialog(d.dialog, 0.2f);
    ASSERT_EQ(framesToEnd(), 5);
    EXPECT_EQ(d.frame->getColour().a, 0);
}

TEST_F(DialogEffects, WithoutTimeOrOverlayADialogReachesItsStateAndCompletesAtOnce) {
    for (const TestDialog* d : {&dialogs[0], &bare}) {
        for (float seconds : {0.0f, -1.0f, 0.5f}) {
            // The dialog without an overlay stays in for 0.5 s: with nothing to animate it must
            // finish at once whatever the time.
            if (d == &dialogs[0] && seconds > 0.0f) continue;  // that one animates
            SCOPED_TRACE(std::string(d->overlay ? "overlay, " : "no overlay, ") + std::to_string(seconds) + " s");
            const int before = completions();
            app().showDialog(d->dialog, 2, seconds, kCompletion);
            // An instant show rests at state 1, whereas an animated one moves on to 2 when its
            // effect ends.
            EXPECT_EQ(app().getDialogEffectState(), 1);
            EXPECT_EQ(completions(), before + 1);
            EXPECT_FALSE(app().hasEffect());
            EXPECT_FALSE(app().isInputBlocked());
            EXPECT_TRUE(d->frame->hasFlags(kNodeShownBits));
            if (d->overlay) {
                EXPECT_TRUE(d->overlay->hasFlags(kNodeShownBits));
            }
            app().hideDialog(d->dialog, seconds, kCompletion);
            EXPECT_EQ(app().getDialogEffectState(), 0);
            EXPECT_EQ(completions(), before + 2);
            EXPECT_FALSE(app().hasEffect());
            EXPECT_FALSE(d->frame->hasFlags(kNodeRender));
            // 20 frames outlast the longest time tried, 0.5 s or 13 frames, so an effect left
            // pending would show itself here.
            game.step(20);
            EXPECT_EQ(app().getDialogEffectState(), 0);
            EXPECT_EQ(completions(), before + 2);
        }
    }
}

TEST_F(DialogEffects, ADialogStartedDuringAnotherOnesEffectFinishesThatOneFirst) {
    const TestDialog& a = dialogs[0];
    const TestDialog& b = dialogs[1];
    app().showDialog(a.dialog, 2, 0.5f, kCompletion);
    game.step(3);
    ASSERT_EQ(app().getDialogEffect().node, a.overlay);
    // Counted while A is still running, so its forced end shows up as exactly one more.
    const int before = completions();
    app().showDialog(b.dialog, 4, 0.5f, kCompletion);
    // A's effect ended as its last frame would have ended it.
    EXPECT_EQ(completions(), before + 1);
    EXPECT_EQ(a.overlay->getParent(), app().getMainDocument());
    EXPECT_EQ(a.overlay->getFlags(), kNodeAllFlags);
    // Only 3 of A's 13 frames had run, yet its alpha is the final 128 and not a value on the way.
    EXPECT_EQ(a.frame->getColour().a, 128);
    // B's runs alone.
    EXPECT_EQ(app().getDialogEffect().node, b.overlay);
    ASSERT_TRUE(app().getDialogEffect().document);
    // A second child would mean A's overlay had not been given back.
    EXPECT_EQ(app().getDialogEffect().document->getChildCount(), 1);
    // 0.5 s at 0.04 s a frame is 12.5, so the 13th frame ends it.
    EXPECT_EQ(framesToEnd(), 13);
    EXPECT_EQ(completions(), before + 2);
    expectOverlayHome(b, kNodeAllFlags);
    EXPECT_EQ(app().getDialogEffectState(), 2);

    // Hiding a dialog during its own show: the show ends first, so the hide's
    // flags are not undone when the overlay comes back.
    app().hideDialog(a.dialog, 0.5f);
    // The steps in between put each effect under way before the next call cuts in.
    game.step(2);
    app().showDialog(a.dialog, 2, 0.5f);
    game.step(2);
    app().hideDialog(a.dialog, 0.0f);
    EXPECT_FALSE(app().hasEffect());
    expectOverlayHome(a, kNodeTraverse);
    EXPECT_EQ(app().getDialogEffectState(), 0);
}

TEST_F(DialogEffects, AnInstantHideLeavesAnotherDialogsEffectRunning) {
    const TestDialog& a = dialogs[0];
    const TestDialog& b = dialogs[1];
    // Shown without time, so no effect is running when A's begins.
    app().showDialog(b.dialog, 2, 0.0f);
    app().showDialog(a.dialog, 2, 0.5f, kCompletion);
    game.step(3);
    const int before = completions();
    // B is not the dialog being animated, so this must not end the running effect, unlike an
    // instant hide of the animated dialog itself.
    app().hideDialog(b.dialog, 0.0f);
    EXPECT_FALSE(b.overlay->hasFlags(kNodeRender));
    EXPECT_EQ(b.overlay->getParent(), app().getMainDocument());
    // A's overlay is still drawn by its effect, not put back early.
    EXPECT_TRUE(app().hasEffect());
    EXPECT_EQ(app().getDialogEffect().node, a.overlay);
    EXPECT_EQ(a.overlay->getParent(), app().getDialogEffect().document.get());
    // 13 frames in all, less the 3 already stepped.
    EXPECT_EQ(framesToEnd(), 10);
    EXPECT_EQ(completions(), before + 1);
    expectOverlayHome(a, kNodeAllFlags);
}

TEST_F(DialogEffects, MidEffectTheFrozenSceneIsDimmedAndThePanelFadesIn) {
    const TestDialog& d = dialogs[2];
    // With this opaque black kept as it is, the corner would turn fully black, so the pixels show
    // that the mode's 128 is used instead.
    d.frame->setColour(FrameColour{0, 0, 0, 255});
    const int inside = kPanel.x + 10, insideY = kPanel.y + 10;
    game.step();
    ASSERT_LE(channelDistance(game.pixel(10, 10), rgb(200, 200, 200)), 1);
    ASSERT_LE(channelDistance(game.pixel(inside, insideY), rgb(200, 200, 200)), 1);
    // Mode 4 dims by 128 from the first frame on; the panel shows by p.
    app().showDialog(d.dialog, 4, 0.5f);
    // 200 * 127 / 255 gives 99.
    const int dimmed = 200 * (255 - 128) / 255;
    for (int frame = 1; frame <= 10; ++frame) {
        game.step();
        SCOPED_TRACE("frame " + std::to_string(frame));
        // On frame 1, p is 0.08 and alpha 20, so red is (5100 + 99 * 235) / 255 = 111 and the
        // other two channels are 91. The tolerance of 3 allows for rounding in the blending.
        const float p = frame * 0.04f / 0.5f;
        const int alpha = static_cast<int>(p * 255.0f);
        EXPECT_LE(channelDistance(game.pixel(10, 10), rgb(dimmed, dimmed, dimmed)), 3);
        const int red = (255 * alpha + dimmed * (255 - alpha)) / 255;
        const int other = dimmed * (255 - alpha) / 255;
        EXPECT_LE(channelDistance(game.pixel(inside, insideY), rgb(red, other, other)), 3);
    }
    ASSERT_EQ(framesToEnd(), 3);
    // Shown: the frame itself dims now, under the panel.
    game.step();
    EXPECT_LE(channelDistance(game.pixel(10, 10), rgb(dimmed, dimmed, dimmed)), 3);
    // Compared exactly, as the panel is opaque and nothing behind it may show through.
    EXPECT_EQ(game.pixel(inside, insideY), rgb(255, 0, 0));
}

TEST_F(DialogEffects, ModeTwoDimsByProgressOverTheFrameColour) {
    const TestDialog& d = dialogs[2];
    // Blue shows that the dim takes the frame's colour: black would darken all three channels
    // alike.
    d.frame->setColour(FrameColour{0, 0, 255, 255});
    app().showDialog(d.dialog, 2, 0.5f);
    game.step(5);  // p 0.4: dim alpha 51
    // 0.4 * 128 cut to 51 leaves red and green at 200 * 204 / 255 = 160, while blue rises to 51 +
    // 160 = 211.
    const int a = static_cast<int>(0.4f * 128.0f);
    const int grey = 200 * (255 - a) / 255;
    EXPECT_LE(channelDistance(game.pixel(10, 10), rgb(grey, grey, (255 * a + 200 * (255 - a)) / 255)), 3);
}

}  // namespace
}  // namespace lum::shell_test
