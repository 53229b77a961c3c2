// The word search's start on the worst grid a level may ask for: 20 x 20
// cells and ten words of 19 letters, many of them one letter repeated (the
// filler guard's hardest case), with a 20 x 20 tile texture so every cell is
// laid out. Reports the start's time as a share of one 40 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "base/Random.h"
#include "driver/DisplayDriver.h"
#include "minigames/wordsearch/kaWordSearchGame.h"
#include "minigames/wordsearch/kaWordSearchGameTiles.h"
#include "render/xuiTexture.h"
#include "tree/xuiContainer.h"

namespace {

using namespace lum;

constexpr double kFrameSeconds = 0.040;
constexpr int kSide = 20;

const wchar_t* const kLongWords =
    L"AAAAAAAAAAAAAAAAAAA,ABABABABABABABABABA,BBBBBBBBBBBBBBBBBBB,ABCABCABCABCABCABCA,CCCCCCCCCCCCCCCCCCC,"
    L"AABBAABBAABBAABBAAB,ACACACACACACACACACA,BCBCBCBCBCBCBCBCBCB,ABBAABBAABBAABBAABB,CABCABCABCABCABCABC";

void BM_WordSearchStartOnTheWorstGrid(benchmark::State& state) {
    selectDisplayDriverTable("tzSDL");
    DriverSurface* surface = driverCreateSurface(20, 20, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    xuiTexture tile;
    tile.shareSurface(surface);
    kaWordSearchGameTiles level;
    level.setGridSize(kSide, kSide);
    level.setText(kLongWords);
    level.setBackground(0, &tile);
    auto tiles = std::make_unique<xuiContainer>();
    tiles->setName(L"tiles");
    level.addChild(std::move(tiles));
    kaWordSearchGame game;
    game.setLevelRoot(&level);
    unsigned seed = 1;
    double seconds = 0.0;
    for (auto _ : state) {
        seedGameRandom(seed++);
        const auto start = std::chrono::steady_clock::now();
        game.start(L"attic");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(game.getPlacedWords().size());
        game.clear();
    }
    state.counters["of_frame"] = seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
    game.setLevelRoot(nullptr);
    driverCall(&DisplayDriver::freeSurface, surface);
}
BENCHMARK(BM_WordSearchStartOnTheWorstGrid)->Unit(benchmark::kMillisecond);

}  // namespace
