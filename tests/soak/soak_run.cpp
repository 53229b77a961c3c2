/*
 * Drives the game until the frame budget is spent or fail() sets failed_. A normal pass of run()
 * feeds one input step, runs a frame, checks the save files and then lets the watch judge the
 * state; a game that quits is started again on its saves. One generator serves the restarts and
 * the input, so a seed repeats a run only while the draws keep their order. startGame() must have
 * succeeded before stepFrame() or the close path runs, since it creates game_ and saves_.
 */
#include "soak_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "Text.h"
#include "application/kaApplication.h"
#include "base/Exception.h"
#include "every_control.h"
#include "player_game.h"

namespace soak_test {

using namespace lum;
using testing_support::GameHarness;

namespace {

const char* const kEmpty = "(empty)";
// The prepared players, and an empty data folder: between them every page.
const char* const kStarts[] = {
    kEmpty,          "level1_late",     "level1_minigame", "level2_minigame", "level3_minigame",
    "level4_jigsaw", "level5_tilegame", "final_stage1",    "final_stage3"};
// About one restart every 100 s of play.
constexpr int kRestartOdds = 2500;
constexpr int kProgressEvery = 2500;
// The process ends a game that runs longer in real time (a frame that never returns).
constexpr std::chrono::seconds kGameTimeLimit{3600};

}  // namespace

// input_ holds a reference to random_, which must therefore be declared before it and outlive it.
SoakRun::SoakRun(uint32_t seed, int frames) : seed_(seed), frames_(frames), random_(seed), input_(random_) {}

std::string SoakRun::dataFolder() const {
    return game_ != nullptr ? platform::toUtf8(game_->app().userFolder()) : std::string();
}

void SoakRun::startGame(const std::string& profile) {
    // Asked for while the old game still exists, because the path comes from the game; before the
    // first game it is empty and nothing is cleared.
    std::string folder = dataFolder();
    game_.reset();
    input_.restart();
    watch_.reset();
    if (profile == kEmpty) {
        // With an error code the iterator becomes the end iterator when the folder cannot be
        // opened, so the loop does nothing instead of throwing.
        std::error_code ignored;
        if (!folder.empty())
            for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
                std::filesystem::remove_all(entry.path(), ignored);
    } else if (!profile.empty()) {
        players_test::preparePlayer(home_.path(), profile);
    }
    game_ = std::make_unique<GameHarness>(GameHarness::sampleArchive(), home_.path(), kGameTimeLimit);
    ++games_;
    input_.note(frame_, "game " + std::to_string(games_) + " starts on " + (profile.empty() ? "its saves" : profile));
    if (!game_->started()) {
        fail("the game did not start");
        return;
    }
    // Made once, after a game has started, as the folder's path comes from the game. It is kept
    // over restarts, and so are its marks and its count.
    if (saves_ == nullptr) saves_ = std::make_unique<SaveFolderCheck>(dataFolder());
}

void SoakRun::startAnyGame() {
    // A third of the restarts go on with what the game saved.
    if (std::uniform_int_distribution<int>(0, 2)(random_) == 0) {
        startGame(std::string());
        return;
    }
    startGame(kStarts[std::uniform_int_distribution<size_t>(0, std::size(kStarts) - 1)(random_)]);
}

void SoakRun::fail(const std::string& what) {
    failed_ = true;
    const std::string state = game_ != nullptr ? "\n" + readState(game_->app()).describe() + "\n" + game_->describe()
                                               : std::string();
    // Frames count from 0, so failing in frame 99 takes a run of 100 frames to reach again.
    ADD_FAILURE() << "soak seed " << seed_ << " failed at frame " << frame_ << ": " << what << state
                  << "\nthe last input:\n"
                  << input_.recent() << "replay: BRINDLEMOOR_SOAK_SEED=" << seed_
                  << " BRINDLEMOOR_SOAK_FRAMES=" << frame_ + 1 << " ctest -L soak --output-on-failure";
}

void SoakRun::stepFrame() {
    try {
        game_->step();
    } catch (const Exception& e) {
        fail("the frame threw: " + e.getDescription());
    }
    // Counted even after a throw, once fail() has reported the number of the frame that threw.
    ++frame_;
    if (failed_) return;
    const std::string fault = saves_->check(game_->app());
    if (!fault.empty()) fail(fault);
}

bool SoakRun::tryEveryControl() {
    ++tries_;
    input_.note(frame_, "the state was still for " + std::to_string(AnswerWatch::kStillFrames) + " frames");
    // These frames count towards the run as well, so frame_ can pass the frame budget in here.
    return soak_test::tryEveryControl(
        *game_,
        [this] {
            stepFrame();
            return !failed_;
        },
        [this](const std::string& what) { input_.note(frame_, what); });
}

void SoakRun::run() {
    std::printf("soak seed %u: %d frames\n", seed_, frames_);
    // Nine starts, so seed 12 gives index 3, level2_minigame; nine consecutive seeds normally
    // cover them all.
    startGame(kStarts[seed_ % std::size(kStarts)]);
    while (!failed_ && frame_ < frames_) {
        kaApplication& app = game_->app();
        InputStream::Request request = InputStream::Request::none;
        try {
            request = input_.before(*game_, frame_);
        } catch (const Exception& e) {
            fail("the input threw: " + e.getDescription());
            break;
        }
        if (request == InputStream::Request::closeWindow) {
            // As the run routine does on the window's close request.
            app.quit = true;
            app.saveProfile();
            ++frame_;
            const std::string fault = saves_->check(app);
            if (!fault.empty()) fail(fault);
        } else {
            stepFrame();
        }
        if (failed_) break;
        if (app.quit) {
            // The game has ended: it is started again on what it saved.
            startGame(std::string());
            // app refers to the game just destroyed, so nothing below may use it; the next pass
            // fetches it anew.
            continue;
        }
        pages_.insert(app.getPage());
        switch (watch_.observe(readState(app), input_.focusLost())) {
        case AnswerWatch::Verdict::heldBack:
            fail("input held back for " + std::to_string(watch_.blockedFrames()) + " frames");
            break;
        case AnswerWatch::Verdict::tryEveryControl:
            if (!tryEveryControl()) {
                fail("no live control changes the state, still for " + std::to_string(watch_.stillFrames()) +
                     " frames");
            }
            watch_.reset();
            break;
        case AnswerWatch::Verdict::answering: break;
        }
        if (failed_) break;
        if (frame_ % kProgressEvery == 0) {
            std::printf("soak seed %u frame %d: %s\n", seed_, frame_, readState(app).describe().c_str());
            std::fflush(stdout);
        }
        // Drawn last in the pass because startAnyGame() replaces the game that app refers to.
        // While the focus is lost the draw itself is skipped, not just its result.
        if (!input_.focusLost() && std::uniform_int_distribution<int>(0, kRestartOdds - 1)(random_) == 0)
            startAnyGame();
    }
    std::string pages;
    for (int page : pages_) pages += " " + std::to_string(page);
    std::printf(
        "soak seed %u: %d frames, %d games, %d save files read back, longest held back %d frames, longest still %d "
        "frames, %d times every control tried, pages seen:%s\n",
        seed_, frame_, games_, saves_ != nullptr ? saves_->readsBack() : 0, watch_.longestBlocked(),
        watch_.longestStill(), tries_, pages.c_str());
}

}  // namespace soak_test
