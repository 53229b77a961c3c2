// The match-three board's heaviest frames on an 8 x 8 board built in code:
// one step of the final clearing (every item shrinking at once, each with a
// new scaled copy) and one cascade step (matching, then the removal, fall
// and refill frame). Each reports its time as a share of the 40 ms frame
// budget and as a multiple of one full-screen textured copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "../tests/matchthree/board_fixture.h"

namespace {

using namespace lum;
using namespace lum::matchthree_test;

constexpr double kFrameBudget = 0.040;

// Seconds of one 800 x 600 textured copy through the driver (the median of a few).
double fullScreenBlitSeconds() {
    static double seconds = [] {
        selectDisplayDriverTable("tzSDL");
        DriverSurface* target = driverCreateSurface(800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        DriverSurface* texture = driverCreateSurface(800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        driverSetTarget(target);
        driverCall(&DisplayDriver::setTexture, texture);
        driverCall(&DisplayDriver::setDrawFlags, kDrawTextured | kDrawNoScaling | kDrawBlendAlpha);
        DriverPrimitive p;
        p.kind = kPrimitiveRectangle;
        p.v[1].x = p.v[1].u = 800;
        p.v[1].y = p.v[1].v = 600;
        for (int i = 0; i < 10; ++i) driverCall(&DisplayDriver::drawPrimitive, &p);  // warm caches
        std::vector<double> times;
        for (int i = 0; i < 31; ++i) {
            auto start = std::chrono::steady_clock::now();
            driverCall(&DisplayDriver::drawPrimitive, &p);
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        driverCall(&DisplayDriver::clearDrawFlags, 0xFFFFFFFFu);
        driverCall(&DisplayDriver::setTexture, nullptr);
        driverSetTarget(nullptr);
        driverCall(&DisplayDriver::freeSurface, texture);
        driverCall(&DisplayDriver::freeSurface, target);
        std::nth_element(times.begin(), times.begin() + 15, times.end());
        return times[15];
    }();
    return seconds;
}

void reportRatios(benchmark::State& state, double totalSeconds, int64_t steps) {
    double perStep = steps > 0 ? totalSeconds / static_cast<double>(steps) : 0.0;
    state.counters["of_frame_budget"] = perStep / kFrameBudget;
    state.counters["full_screen_blits"] = perStep / fullScreenBlitSeconds();
}

double secondsOf(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A settled 8 x 8 board, made while the clock is paused.
std::unique_ptr<BoardScene> settledBoard() {
    auto scene = std::make_unique<BoardScene>(boardLayout(8, 8, 6, 5));
    scene->start();
    scene->settle();
    return scene;
}

// Times one piece of work inside a paused iteration.
double timed(benchmark::State& state, const std::function<void()>& work) {
    state.ResumeTiming();
    double seconds = secondsOf(work);
    state.PauseTiming();
    return seconds;
}

// The first frame of the final vanish: every one of the 64 items shrinks.
void BM_FinalClearingStep(benchmark::State& state) {
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = settledBoard();
        scene->board().setState(kaMatchThreeGameBoard::kFinalClearing);
        scene->step(2);  // the items start vanishing, then wait one frame
        total += timed(state, [&] { scene->step(); });
        scene.reset();
        state.ResumeTiming();
    }
    reportRatios(state, total, state.iterations());
}

// A run in every row: matching, then the frame that removes, lets fall and refills.
void BM_CascadeStep(benchmark::State& state) {
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = settledBoard();
        scene->setCheckerKeys();
        scene->setKeys({"111", "222", "333", "444", "111", "222", "333", "444"});
        kaMatchThreeGameBoard& board = scene->board();
        total += timed(state, [&] { board.findMatches(); });
        scene->runUntil([&] {
            for (auto& entry : board.getClearSet())
                if (!entry.second->isReadyForRemoval()) return false;
            return true;
        });
        total += timed(state, [&] { scene->step(); });
        scene.reset();
        state.ResumeTiming();
    }
    reportRatios(state, total, state.iterations());
}

}  // namespace

BENCHMARK(BM_FinalClearingStep)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_CascadeStep)->Unit(benchmark::kMicrosecond)->Iterations(200);
