#pragma once
// The watchdog on the application's screen and page machine. A game answers
// input when, within a bounded time, input gets through (no fade or dialog
// effect holds it back for longer than the longest chain of them takes) and
// something it reaches moves the game on: its screen, page, effect, open
// dialogs, pause, level or score change.
//
// The watch counts frames. Input held back for kMaxBlockedFrames in a row
// fails at once. A state unchanged for kStillFrames while input is open (and
// the window has focus) is not yet a fault, since a player may simply be busy
// on one page: the run then clicks every live control in turn, and only when
// none of them changes the state does it fail.
#include <string>

namespace lum {
class kaApplication;
}

namespace soak_test {

struct GameState {
    int screen = 0;
    int requested = 0;
    int page = 0;
    bool effect = false;
    bool blocked = false;
    int dialogEffect = 0;
    bool paused = false;
    std::string openDialogs;  // the ids of the open dialogs
    const void* profile = nullptr;
    const void* level = nullptr;
    int score = 0;

    bool operator==(const GameState& other) const;
    bool operator!=(const GameState& other) const { return !(*this == other); }
    std::string describe() const;
};

GameState readState(lum::kaApplication& app);

class AnswerWatch {
public:
    // 60 s: the splash sequence, the longest chain of fades, takes 17.
    static constexpr int kMaxBlockedFrames = 1500;
    // 60 s of game time on one unchanged state.
    static constexpr int kStillFrames = 1500;

    enum class Verdict { answering, tryEveryControl, heldBack };

    // After each frame; focusLost: the window has no focus, so no input came.
    Verdict observe(const GameState& state, bool focusLost);
    // A new game, or the state moved on through the run's own clicks.
    void reset();
    int blockedFrames() const { return blocked_; }
    int stillFrames() const { return still_; }
    // The longest stretches seen, for the run's summary.
    int longestBlocked() const { return longestBlocked_; }
    int longestStill() const { return longestStill_; }

private:
    GameState last_;
    bool seen_ = false;
    int blocked_ = 0;
    int still_ = 0;
    int longestBlocked_ = 0;
    int longestStill_ = 0;
};

}  // namespace soak_test
