// The dialogs the game's events raise in a hidden-object scene, on the real
// main document: each first-time message opens once per player, none of them
// in unlimited play, and the clock's warnings play their sounds, open the
// warning, and at time-up stop the ticking.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Audio.h"
#include "audio/xuiSFX.h"
#include "controls/xuiButton.h"
#include "harbour_stage.h"
#include "widgets/kaClock.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace {

using namespace lum;
using scenes_test::HarbourStage;

class EventDialogs : public HarbourStage {
protected:
    kaLeaveDialog* dialog(const wchar_t* id) { return app().getDialog(id); }
    // An id with no dialog counts as not open.
    bool isOpen(const wchar_t* id) { return dialog(id) != nullptr && dialog(id)->isOpen(); }
    // A dialog opens and closes through an effect that runs over several frames, so its state is
    // read only after the effect has ended.
    void settle() {
        game.runUntil([this] { return !app().hasEffect(); }, 100, "the dialog effect");
    }
    // Even with a time of 0 the hiding goes through the effect, so it has to settle before the
    // next event is raised.
    void closeAll() {
        for (const auto& entry : app().getDialogs()) {
            if (entry.second->isOpen()) app().hideDialog(entry.second, 0.0f);
        }
        settle();
    }
};

// One row of the table: an event, the dialog it opens and the profile flag that remembers it. The
// flag is a pointer to member, so one test body can set and read a different field for each row.
struct OncePerPlayer {
    const char* name;
    const wchar_t* dialog;
    bool kaPlayerProfile::*flag;
    // Flags run both ways: a "first time" flag goes from true to false, a "has been shown" flag
    // from false to true.
    bool flagWhenShown;  // the flag's value once the message was shown
    bool inUnlimitedPlay;
    std::function<void(kaApplication&)> raise;
};

class OnceEachPlayer : public EventDialogs, public ::testing::WithParamInterface<OncePerPlayer> {};

// Three rounds: with the flag unused the dialog opens and the flag turns; raised again it stays
// shut; with the flag put back and unlimited play on, it opens only where the row says so.
TEST_P(OnceEachPlayer, OpensOnTheFirstEventOnlyAndInUnlimitedPlayOnlyWhereItSaysSo) {
    const OncePerPlayer& c = GetParam();
    ASSERT_TRUE(startHarbour());
    profile.*c.flag = !c.flagWhenShown;
    c.raise(app());
    settle();
    EXPECT_TRUE(isOpen(c.dialog));
    EXPECT_EQ(profile.*c.flag, c.flagWhenShown);
    // The dialog must be shut before the event is raised again, or the one still open from the
    // first round would be taken for a new one.
    closeAll();
    c.raise(app());
    settle();
    EXPECT_FALSE(isOpen(c.dialog));

    // A player of unlimited play with the flag still unused.
    closeAll();
    profile.*c.flag = !c.flagWhenShown;
    profile.playingUnlimited = true;
    c.raise(app());
    settle();
    EXPECT_EQ(isOpen(c.dialog), c.inUnlimitedPlay);
}

// The first three rows clear their flag and stay silent in unlimited play. RandomClicks is the
// exception in both: its flag turns true, and it opens in unlimited play as well.
INSTANTIATE_TEST_SUITE_P(
    Table, OnceEachPlayer,
    ::testing::Values(OncePerPlayer{"HowToPlay", L"howToPlayISpyDlg", &kaPlayerProfile::isfirsttimeeyespy, false, false,
                                    [](kaApplication& a) { a.onEyeSpyListReady(); }},
                      OncePerPlayer{"EyeSpyHint", L"eyeSpyHintDlg", &kaPlayerProfile::isfirsttimehintsak, false, false,
                                    [](kaApplication& a) { a.showEyeSpyHint(); }},
                      OncePerPlayer{"LockFound", L"lockFoundDlg", &kaPlayerProfile::isfirsttimefoundlock, false, false,
                                    [](kaApplication& a) { a.showLockFound(); }},
                      OncePerPlayer{"RandomClicks", L"randomClickingDlg", &kaPlayerProfile::isshownmissedpenalty, true,
                                    true, [](kaApplication& a) { a.checkRandomClickWarning(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventDialogs, TheHowToPlayHelpHoldsTheClockAndTheHintUntilItCloses) {
    // Set before the scene starts, because the help is opened by the list becoming ready and not
    // by a call from this test.
    profile.isfirsttimeeyespy = true;
    ASSERT_TRUE(startHarbour());
    ASSERT_TRUE(game.runUntil([this] { return isOpen(L"howToPlayISpyDlg"); }, 100, "the how-to-play help"));
    kaPda* pda = app().getPda();
    // Without the update flag the clock gets no frames, so no time is lost while the player reads.
    EXPECT_FALSE(pda->getClock()->hasFlags(kNodeUpdate));
    EXPECT_EQ(pda->getButton(kaPda::kHintButton)->getState(), kButtonDisabled);
    EXPECT_FALSE(profile.isfirsttimeeyespy);
}

// Six lines are reported one by one, and the dialog may be open after the fifth only. The counter
// goes on to 6 afterwards, so the message does not come back with the next line.
TEST_F(EventDialogs, TheFifthClearedLineOfTheFirstLevelTellsOfHiddenLocks) {
    ASSERT_TRUE(startHarbour());
    // A copy of the slots, so the sets reported stay the ones shown at the start even if a slot
    // changes hands meanwhile.
    std::vector<kaEyeSpySet*> shown = area().getList()->getSlots();
    for (int line = 1; line <= 6; ++line) {
        app().onEyeSpySetCleared(shown[line - 1]);
        settle();
        EXPECT_EQ(isOpen(L"findHiddenLocksDlg"), line == 5) << "line " << line;
        closeAll();
    }
    EXPECT_EQ(profile.lockhint, 6);
    EXPECT_EQ(profile.pickedobjectslevels, 6);
    EXPECT_EQ(profile.objects, 4);
}

// Kinds 2, 3 and 4 play the sound of their own number and any other kind plays sound 1, as 7 does
// here. Only kind 3 also opens the dialog.
TEST_F(EventDialogs, TheClockWarningsPlayTheirSoundsAndTheLastOneOpensTheWarning) {
    ASSERT_TRUE(startHarbour());
    kaLeaveDialog* warning = dialog(L"timeWarningDlg");
    ASSERT_NE(warning, nullptr);
    for (int sound = 1; sound <= 4; ++sound) ASSERT_NE(warning->getSpecialSound(sound), nullptr);
    // A channel of 0 means that the sound has not been played, so the channel is read afresh at
    // each check.
    auto channel = [warning](int sound) { return warning->getSpecialSound(sound)->getChannel(); };
    app().onClockWarning(2);
    EXPECT_NE(channel(2), 0u);
    EXPECT_EQ(channel(1), 0u);
    app().onClockWarning(7);  // any other kind: the first sound
    EXPECT_NE(channel(1), 0u);
    EXPECT_FALSE(warning->isOpen());
    app().onClockWarning(4);
    ASSERT_NE(channel(4), 0u);
    EXPECT_EQ(channel(3), 0u);
    app().onClockWarning(3);
    EXPECT_TRUE(warning->isOpen());
    // Time up: the ticking stops and the level is lost.
    closeAll();
    app().onTimeUp();
    settle();
    // BASS_ChannelPause fails on a channel that is not playing, so a false result shows that the
    // ticking had already stopped.
    EXPECT_FALSE(BASS_ChannelPause(channel(4)));  // no longer playing
    EXPECT_TRUE(isOpen(L"gameLostDlg"));
}

// Unlimited play is switched on after the scene has started, so the events themselves must look at
// the profile when they are raised.
TEST_F(EventDialogs, UnlimitedPlayHasNoClockDialogs) {
    ASSERT_TRUE(startHarbour());
    profile.playingUnlimited = true;
    app().onClockWarning(3);
    app().onTimeUp();
    settle();
    EXPECT_FALSE(isOpen(L"timeWarningDlg"));
    EXPECT_FALSE(isOpen(L"gameLostDlg"));
}

}  // namespace
