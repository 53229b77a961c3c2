// The soak's watchdog itself: when it speaks up, and the live controls it
// clicks on a stuck state, on the real main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "answer_watch.h"
#include "every_control.h"
#include "application/kaApplication.h"
#include "controls/xuiControl.h"
#include "player_game.h"
#include "soak_targets.h"
#include "test_support.h"
#include "widgets/kaLeaveDialog.h"

namespace soak_test {
namespace {

using Verdict = AnswerWatch::Verdict;

// The frame at which the watch first gives something but answering, for a
// stream of states; 0 when it never does within limit frames.
template <class StateAt>
int firstComplaint(AnswerWatch& watch, StateAt stateAt, bool focusLost, int limit, Verdict& verdict) {
    for (int frame = 1; frame <= limit; ++frame) {
        verdict = watch.observe(stateAt(frame), focusLost);
        if (verdict != Verdict::answering) return frame;
    }
    return 0;
}

TEST(AnswerWatch, SpeaksUpOnlyAfterItsLimits) {
    GameState open;
    open.page = 1;
    GameState blocked = open;
    blocked.blocked = true;
    blocked.effect = true;
    struct Case {
        const char* what;
        GameState (*stateAt)(int frame, const GameState& open, const GameState& blocked);
        bool focusLost;
        int complaint;  // 0: none within 5000 frames
        Verdict verdict;
    };
    const Case cases[] = {
        {"input held back", [](int, const GameState&, const GameState& b) { return b; }, false,
         AnswerWatch::kMaxBlockedFrames + 1, Verdict::heldBack},
        // The first frame is a change; the still frames count from the second.
        {"open and unchanged", [](int, const GameState& o, const GameState&) { return o; }, false,
         AnswerWatch::kStillFrames + 2, Verdict::tryEveryControl},
        {"unchanged without focus", [](int, const GameState& o, const GameState&) { return o; }, true, 0,
         Verdict::answering},
        {"fades now and then",
         [](int frame, const GameState& o, const GameState& b) { return frame % 400 < 20 ? b : o; }, false, 0,
         Verdict::answering},
        {"a dialog opening and closing",
         [](int frame, const GameState& o, const GameState&) {
             GameState s = o;
             if (frame % 1000 < 500) s.openDialogs = "menuDialog";
             return s;
         },
         false, 0, Verdict::answering},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerWatch watch;
        Verdict verdict = Verdict::answering;
        const int frame = firstComplaint(
            watch, [&](int f) { return c.stateAt(f, open, blocked); }, c.focusLost, 5000, verdict);
        EXPECT_EQ(frame, c.complaint);
        EXPECT_EQ(verdict, c.verdict);
    }
}

bool hasControl(const std::vector<Target>& targets, const std::wstring& id) {
    return std::any_of(targets.begin(), targets.end(),
                       [&](const Target& t) { return t.control->getName() == id && t.enabled; });
}

TEST(LiveTargets, AreWhatThePlayerCanClickNow) {
    testing_support::TempDir home;
    lum::players_test::preparePlayer(home.path(), "level1_late");
    lum::players_test::PlayerGame game(home.path());
    ASSERT_TRUE(game.toMainMenu());
    EXPECT_TRUE(hasControl(liveTargets(game.app()), L"mmadventure"));
    // An open dialog covers the menu: its buttons are live, the menu's are not.
    game.press(L"mmoptions");
    ASSERT_TRUE(game.isOpen(L"mainOptionsDlg"));
    const std::vector<Target> targets = liveTargets(game.app());
    EXPECT_FALSE(hasControl(targets, L"mmadventure"));
    EXPECT_FALSE(targets.empty());
    // Nothing takes events: nothing is live.
    game.app().getRootDocument().setFlagBits(lum::kNodeEvents, false);
    EXPECT_TRUE(liveTargets(game.app()).empty());
    game.app().getRootDocument().setFlagBits(lum::kNodeEvents, true);
}

TEST(EveryControl, MovesAStillMenuOnButNotAGameWhereNothingTakesInput) {
    testing_support::TempDir home;
    lum::players_test::PlayerGame game(home.path());
    ASSERT_TRUE(game.toMainMenu());
    auto step = [&] {
        game.game().step();
        return true;
    };
    auto quiet = [](const std::string&) {};
    const GameState before = readState(game.app());
    EXPECT_TRUE(tryEveryControl(game.game(), step, quiet));
    EXPECT_NE(readState(game.app()), before);
    game.settle();
    game.app().getRootDocument().setFlagBits(lum::kNodeEvents, false);
    EXPECT_FALSE(tryEveryControl(game.game(), step, quiet));
    game.app().getRootDocument().setFlagBits(lum::kNodeEvents, true);
}

}  // namespace
}  // namespace soak_test
