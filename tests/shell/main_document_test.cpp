// The dialogs and the music of the sample main document (envs.mse), on the
// real application after its splash sequence: every bound dialog opens and
// closes through its effect, and music paused with the game comes back when
// the game resumes, also where the page itself never paused.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "application/kaApplication.h"
#include "audio/xuiAudioStream.h"
#include "audio/xuiMusicPlayer.h"
#include "audio/xuiMusicTrack.h"
#include "controls/xuiFrame.h"
#include "driver/DisplayDriver.h"
#include "game_harness.h"
#include "run/Main.h"
#include "tree/xuiContainer.h"
#include "widgets/kaLeaveDialog.h"

namespace lum::shell_test {
namespace {

using testing_support::GameHarness;

// The tests need some completion to pass along and then look at how many have run, not at what
// this one does.
constexpr kaApplication::Completion kCompletion = &kaApplication::stopMusicTheme;

// Containers and groups each have their own indexOf, so the parent's kind decides the cast. A
// parent that is no container is taken to be a group; a node without a parent gives -1.
int childIndexOf(xuiNode* node) {
    xuiNode* parent = node->getParent();
    if (parent == nullptr) return -1;
    if (parent->isKindOf(kNodeContainer)) return static_cast<xuiContainer*>(parent)->indexOf(node);
    return static_cast<xuiGroup*>(parent)->indexOf(node);
}

class MainDocument : public ::testing::Test {
protected:
    void SetUp() override {
        // Reaching page 1 is not enough: an effect still running from the splash sequence would be
        // counted by framesToEnd as if it belonged to a dialog.
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.runUntil([this] { return app().getPage() == 1 && !app().hasEffect(); }, 1000,
                                  "the main menu after the splash sequence"));
    }

    kaApplication& app() { return game.app(); }
    // Frames until the effect has ended; -1 past the limit.
    int framesToEnd(int limit = 100) {
        // The step comes before the test, so the smallest result is 1, even if no effect was
        // running.
        for (int frames = 1; frames <= limit; ++frames) {
            game.step();
            if (!app().hasEffect()) return frames;
        }
        return -1;
    }
    // The music's fades run on the audio layer's clock, in real time.
    bool waitFor(const std::function<bool()>& done) {
        // Waits at most 300 times 10 ms, about 3 seconds, without stepping the game. The condition
        // is asked once more at the end, so a change during the last sleep still counts.
        for (int i = 0; i < 300 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }
    // Gives null until the menu theme is the current track, so a caller can wait on it.
    xuiAudioStream* menuStream() {
        xuiMusicTrack* track = app().getMusicPlayer()->getCurrentTrack();
        return track != nullptr && track->getTrackName() == L"mainmenu" ? track->getStream() : nullptr;
    }
    // A focus change through the run routine's loop, ended by a quit it
    // sees when it wakes next.
    void focus(bool gain) {
        DriverEvent active;
        active.type = kDriverActive;
        active.active = {static_cast<uint8_t>(gain ? 1 : 0), 0x02};
        DriverEvent quit;
        quit.type = kDriverQuit;
        // The focus event is queued ahead of the quits so that the loop handles it before it ends.
        for (DriverEvent* e : {&active, &quit, &quit}) ASSERT_EQ(driverCall(&DisplayDriver::pushEvent, e), 0);
        runMainLoop(app());
        // The quit event was just a way out of the loop; with the flag cleared the same
        // application can go on to the next step or focus change.
        app().quit = false;
    }

    GameHarness game;
};

TEST_F(MainDocument, EveryDialogOpensAndClosesThroughItsEffect) {
    // The fixed count keeps the loop from passing over an empty or shortened list. It has to
    // change along with the document's dialogs.
    ASSERT_EQ(app().getDialogs().size(), 81u);
    for (const auto& [id, dialog] : app().getDialogs()) {
        SCOPED_TRACE(std::string(id.begin(), id.end()));
        ASSERT_NE(dialog, nullptr);
        xuiNode* overlay = dialog->getOverlay();
        xuiFrame* frame = dialog->getFrame();
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(frame, nullptr);
        xuiNode* parent = overlay->getParent();
        // Place and flags are noted before the effect starts, so that the checks after it can tell
        // whether the overlay is back where it was.
        const int index = childIndexOf(overlay);
        const int flags = overlay->getFlags();
        // The counter runs on across all dialogs, so the checks compare with its value at the
        // start of this round.
        const int before = app().getCompletionsRun();

        app().showDialog(dialog, 2, 0.2f, kCompletion);
        EXPECT_EQ(app().getDialogEffectState(), 1);
        EXPECT_EQ(app().getDialogEffect().node, overlay);
        EXPECT_EQ(frame->getColour().a, 0);
        // An effect of 0.2 seconds ends in the fifth frame, which makes 0.04 seconds a frame. The
        // effect state goes from 1 while opening to 2 when open, then 3 while closing and back to
        // 0.
        EXPECT_EQ(framesToEnd(), 5);
        EXPECT_EQ(app().getDialogEffectState(), 2);
        EXPECT_EQ(app().getCompletionsRun(), before + 1);
        EXPECT_EQ(dialog->getState(), kaLeaveDialog::kOpen);
        EXPECT_EQ(overlay->getParent(), parent);
        EXPECT_EQ(childIndexOf(overlay), index);
        // Opening adds the shown bits and closing clears them, while the other flags keep their
        // values. An overlay that was visible at the start therefore ends up hidden.
        EXPECT_EQ(overlay->getFlags(), flags | kNodeShownBits);
        EXPECT_EQ(frame->getColour().a, 128);

        app().hideDialog(dialog, 0.2f, kCompletion);
        EXPECT_EQ(app().getDialogEffectState(), 3);
        EXPECT_EQ(framesToEnd(), 5);
        EXPECT_EQ(app().getDialogEffectState(), 0);
        EXPECT_EQ(app().getCompletionsRun(), before + 2);
        EXPECT_EQ(dialog->getState(), kaLeaveDialog::kClosed);
        EXPECT_EQ(overlay->getParent(), parent);
        EXPECT_EQ(childIndexOf(overlay), index);
        EXPECT_EQ(overlay->getFlags(), flags & ~kNodeShownBits);
        EXPECT_EQ(frame->getColour().a, 0);
        EXPECT_FALSE(app().isInputBlocked());
    }
}

TEST_F(MainDocument, MusicPausedOnTheMenuOrUnderADialogComesBackWithTheGame) {
    ASSERT_NE(app().getMusicPlayer(), nullptr);
    // The theme becomes current on the audio layer's own time, so it may not be there yet when the
    // menu is.
    ASSERT_TRUE(waitFor([this] { return menuStream() != nullptr; })) << "the menu theme never became current";
    xuiAudioStream* stream = menuStream();
    ASSERT_TRUE(stream->hasSound());

    focus(false);
    EXPECT_FALSE(app().isPaused());  // the main menu does not pause
    // Losing the focus pauses the stream after a delay, hence the wait; on regaining it the stream
    // must already be running when the call returns.
    EXPECT_TRUE(waitFor([stream] { return stream->isPaused(); }));
    focus(true);
    EXPECT_FALSE(stream->isPaused());

    kaLeaveDialog* dialog = app().getDialogs().front().second;
    app().showDialog(dialog, 2, 0.2f);
    ASSERT_EQ(framesToEnd(), 5);
    // The resume above may have left a callback pending. The second focus loss should start from a
    // settled stream.
    ASSERT_TRUE(waitFor([stream] { return !stream->hasPendingCallback(); }));
    focus(false);
    EXPECT_FALSE(app().isPaused());
    EXPECT_TRUE(waitFor([stream] { return stream->isPaused(); }));
    focus(true);
    EXPECT_FALSE(stream->isPaused());
    // Losing and regaining the focus must leave the dialog as it was, still open and with its
    // effect state at 2.
    EXPECT_EQ(app().getDialogEffectState(), 2);
    EXPECT_EQ(dialog->getState(), kaLeaveDialog::kOpen);
}

}  // namespace
}  // namespace lum::shell_test
