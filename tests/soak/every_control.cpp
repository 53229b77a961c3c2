/*
 * Clicks the live controls one after another, each at its centre and each followed by a run of
 * frames, and stops at the first that moves the game off the state read at entry. The list is
 * gathered once, so each target is picked again before its click.
 */
#include "every_control.h"

#include <algorithm>
#include <vector>

#include "answer_watch.h"
#include "game_harness.h"
#include "soak_targets.h"

namespace soak_test {

using namespace lum;

namespace {

constexpr size_t kMostControlsTried = 256;
constexpr int kFramesPerTry = 15;

}  // namespace

bool tryEveryControl(testing_support::GameHarness& game, const std::function<bool()>& step,
                     const std::function<void(const std::string&)>& note) {
    kaApplication& app = game.app();
    const GameState stuck = readState(app);
    std::vector<Target> targets = liveTargets(app);
    // Stable, so the enabled buttons and the other controls each keep their tree order and a
    // replay clicks in the same order.
    std::stable_partition(targets.begin(), targets.end(), [](const Target& t) { return t.button && t.enabled; });
    note(std::to_string(targets.size()) + " live controls to try");
    for (size_t i = 0; i < targets.size() && i < kMostControlsTried; ++i) {
        const Point p = centreOf(targets[i]);
        // An earlier click may have changed the tree without changing the state.
        if (!isPickedAt(app, targets[i], p.x, p.y)) continue;
        note("try the control at " + std::to_string(p.x) + "," + std::to_string(p.y));
        game.move(p.x, p.y);
        game.press(p.x, p.y);
        game.release(p.x, p.y);
        for (int k = 0; k < kFramesPerTry; ++k) {
            if (!step()) return true;
            if (app.quit || readState(app) != stuck) return true;
        }
    }
    return false;
}

}  // namespace soak_test
