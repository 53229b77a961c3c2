#pragma once
// SDL handles owned by unique_ptr, so an early return or an exception never
// leaks one.
#include <memory>

#include <SDL/SDL.h>

namespace lum {

struct SdlSurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct SdlCursorFree {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};

using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;
using SdlCursorPtr = std::unique_ptr<SDL_Cursor, SdlCursorFree>;

}  // namespace lum
