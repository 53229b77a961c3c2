#pragma once
// The watchdog's last word on a state that has not changed for a long time:
// every live control is clicked in turn (enabled buttons first), each given
// some frames to show its effect, until one of them changes the state or
// ends the game. A state no control moves on has stopped answering.
#include <functional>
#include <string>

namespace testing_support {
class GameHarness;
}

namespace soak_test {

// step runs one frame (false: stop, the run has failed elsewhere); note is
// told each click. True when the state moved on (or step said stop).
bool tryEveryControl(testing_support::GameHarness& game, const std::function<bool()>& step,
                     const std::function<void(const std::string&)>& note);

}  // namespace soak_test
