#pragma once
// The benchmarks' yardstick: a full-screen picture in the screen's own
// format, copied whole and presented.
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

namespace testing_support {

class FullScreenBlit {
public:
    explicit FullScreenBlit(SDL_Surface* video) : video_(video) {
        picture_ = SDL_CreateRGBSurface(0, 800, 600, video->format->BitsPerPixel, video->format->Rmask,
                                        video->format->Gmask, video->format->Bmask, 0);
    }
    ~FullScreenBlit() { SDL_FreeSurface(picture_); }
    FullScreenBlit(const FullScreenBlit&) = delete;
    FullScreenBlit& operator=(const FullScreenBlit&) = delete;
    bool ready() const { return picture_ != nullptr; }
    void run() {
        SDL_SetClipRect(video_, nullptr);
        SDL_Rect to = {0, 0, 0, 0};
        SDL_BlitSurface(picture_, nullptr, video_, &to);
        SDL_UpdateRect(video_, 0, 0, 0, 0);
    }

private:
    SDL_Surface* video_;
    SDL_Surface* picture_ = nullptr;
};

// Times frame() against the blit in the same loop, each iteration's time
// the frame's; "vs_blit" is the frame's time over the blit's. prepare()
// runs untimed before each iteration.
template <class Frame, class Prepare>
void timeAgainstBlit(benchmark::State& state, FullScreenBlit& blit, Frame frame, Prepare prepare) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double blitTime = 0, frameTime = 0;
    for (auto _ : state) {
        prepare();
        auto t0 = Clock::now();
        blit.run();
        auto t1 = Clock::now();
        frame();
        auto t2 = Clock::now();
        blitTime += seconds(t1 - t0);
        frameTime += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
    }
    // The blit is repainted over by the next frame's dirty rectangles only, as in the game.
    if (blitTime > 0) state.counters["vs_blit"] = frameTime / blitTime;
}

}  // namespace testing_support
