#pragma once
// The benchmarks' yardstick: a full-screen picture in the screen's own
// format, copied whole and presented.
#include <SDL/SDL.h>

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

}  // namespace testing_support
