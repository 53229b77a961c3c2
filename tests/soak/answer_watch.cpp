/*
 * Samples the application into a flat snapshot and judges from successive snapshots whether the
 * game still responds. readState fills a GameState, and observe compares it with the one before
 * and advances two frame counters, so it has to be called once per frame. Between calls the watch
 * keeps just the last snapshot, the counters and their longest runs.
 */
#include "answer_watch.h"

#include <algorithm>
#include <sstream>

#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaScore.h"
#include "widgets/kaLeaveDialog.h"

namespace soak_test {

using namespace lum;

// Profile and level compare by address, so a change inside the same object goes unnoticed here
// unless another field shows it.
bool GameState::operator==(const GameState& o) const {
    return screen == o.screen && requested == o.requested && page == o.page && effect == o.effect &&
           blocked == o.blocked && dialogEffect == o.dialogEffect && paused == o.paused &&
           openDialogs == o.openDialogs && profile == o.profile && level == o.level && score == o.score;
}

std::string GameState::describe() const {
    std::ostringstream out;
    out << "screen " << screen << " (requested " << requested << "), page " << page << ", effect "
        << (effect ? "running" : "none") << ", input " << (blocked ? "blocked" : "open") << ", dialog effect state "
        << dialogEffect << (paused ? ", paused" : "") << ", open dialogs [" << openDialogs << "], score " << score
        << (profile != nullptr ? ", a player" : ", no player") << (level != nullptr ? ", a level" : "");
    return out.str();
}

GameState readState(kaApplication& app) {
    GameState state;
    state.screen = app.getCurrentScreen();
    state.requested = app.getRequestedScreen();
    state.page = app.getPage();
    state.effect = app.hasEffect();
    state.blocked = app.isInputBlocked();
    state.dialogEffect = app.getDialogEffectState();
    state.paused = app.isPaused();
    for (const auto& [id, dialog] : app.getDialogs()) {
        if (dialog == nullptr || !dialog->isOpen()) continue;
        if (!state.openDialogs.empty()) state.openDialogs += ' ';
        state.openDialogs += platform::toUtf8(id);
    }
    state.profile = app.getCurrentProfile();
    state.level = app.getCurrentLevel();
    // Without a score object the score reads 0, so such a state equals one whose score is 0.
    state.score = app.getScore() != nullptr ? app.getScore()->getScore() : 0;
    return state;
}

AnswerWatch::Verdict AnswerWatch::observe(const GameState& state, bool focusLost) {
    const bool changed = !seen_ || state != last_;
    last_ = state;
    seen_ = true;
    blocked_ = state.blocked || state.effect ? blocked_ + 1 : 0;
    longestBlocked_ = std::max(longestBlocked_, blocked_);
    // Tested before the change check, so a state that keeps changing cannot hide input held back
    // for 1501 frames.
    if (blocked_ > kMaxBlockedFrames) return Verdict::heldBack;
    if (changed) {
        still_ = 0;
        return Verdict::answering;
    }
    // Only frames that input could have reached count.
    if (!state.blocked && !focusLost) ++still_;
    // With the first frame counted as a change, an open, constant state reaches 1501 on frame
    // 1502.
    longestStill_ = std::max(longestStill_, still_);
    return still_ > kStillFrames ? Verdict::tryEveryControl : Verdict::answering;
}

// Clearing seen_ makes the next observe count as a change whatever last_ holds; the longest runs
// survive.
void AnswerWatch::reset() {
    seen_ = false;
    blocked_ = 0;
    still_ = 0;
}

}  // namespace soak_test
