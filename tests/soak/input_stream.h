#pragma once
// A seeded stream of what a restless player does, one frame at a time: mouse
// moves, clicks (held for a few frames or not), double clicks, drags, other
// buttons and the wheel, key presses (letters, digits, editing keys,
// shortcuts, bytes outside ASCII), the window losing and getting back its
// focus, and now and then closing it. Half of the clicks and drags start on
// a live control (a button when there is one), so the stream gets somewhere;
// the rest go anywhere on the screen.
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "base/Rect.h"

namespace testing_support {
class GameHarness;
}

namespace soak_test {

class InputStream {
public:
    enum class Request { none, closeWindow };

    explicit InputStream(std::mt19937& random) : random_(random) {}

    // The input before the next frame.
    Request before(testing_support::GameHarness& game, int frame);
    // A game has started: nothing carries over (held buttons, focus).
    void restart();
    bool focusLost() const { return focusLost_; }
    // The last actions, one a line, for a failure's message.
    std::string recent() const;
    void note(int frame, const std::string& what);

private:
    using Step = std::function<void(testing_support::GameHarness&)>;

    void choose(testing_support::GameHarness& game, int frame);
    void queueClick(testing_support::GameHarness& game, int frame, int button, bool twice = false);
    void queueDrag(testing_support::GameHarness& game, int frame);
    void queueKeys(int frame);
    void queueFocusLoss(int frame);
    // Half the time a point of a live control, else anywhere.
    lum::Point aim(testing_support::GameHarness& game, std::string& what);
    lum::Point anywhere();
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::mt19937& random_;
    std::deque<Step> steps_;
    std::deque<std::string> recent_;
    bool focusLost_ = false;
};

}  // namespace soak_test
