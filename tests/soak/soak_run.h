#pragma once
// One soak run: the real game on the sample archive, in a data folder of its
// own, under a seeded input stream for a number of 40 ms frames. It starts on
// a prepared player chosen by the seed (or on an empty data folder), and now
// and then the game is ended and started again: on what it saved, on another
// prepared player, or on nothing. After every frame the watch looks at the
// screen and page machine and the data folder's changed save files are read
// back. A fault fails the test with the seed, the frame and the last input.
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "answer_watch.h"
#include "game_harness.h"
#include "input_stream.h"
#include "save_folder_check.h"
#include "test_support.h"

namespace soak_test {

class SoakRun {
public:
    SoakRun(uint32_t seed, int frames);
    // Runs to the last frame or the first fault (a test failure).
    void run();
    // The pages the run has shown, for its summary.
    const std::set<int>& pagesSeen() const { return pages_; }

private:
    // "" starts on what the data folder holds, kEmpty on an empty one.
    void startGame(const std::string& profile);
    void startAnyGame();
    // Clicks every live control until one changes the state; false when none does.
    bool tryEveryControl();
    void stepFrame();
    void fail(const std::string& what);
    std::string dataFolder() const;

    uint32_t seed_;
    int frames_;
    int frame_ = 0;
    std::mt19937 random_;
    InputStream input_;
    AnswerWatch watch_;
    testing_support::TempDir home_;
    std::unique_ptr<testing_support::GameHarness> game_;
    std::unique_ptr<SaveFolderCheck> saves_;
    std::set<int> pages_;
    int games_ = 0;
    int tries_ = 0;
    bool failed_ = false;
};

}  // namespace soak_test
