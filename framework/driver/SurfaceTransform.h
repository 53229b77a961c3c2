#pragma once
// Rotated and zoomed copies of surfaces, made by SDL_gfx and bounded in size.
#include <SDL/SDL.h>

#include "driver/SdlPtr.h"

namespace lum {

// A copy turned by degrees (0: not turned) and zoomed by zoomX and zoomY, in
// ARGB. SDL_gfx gets an ARGB copy of any other source (it gives every 8-bit
// copy a colour key of 0 and keys black out of turned copies without alpha),
// so the copy is transparent only where its source is and, when turned, in
// the corners outside the picture. Null when the copy would be beyond the
// picture limits, for an angle or zoom that is not a finite number, or when
// SDL_gfx fails. The source is unchanged.
SdlSurfacePtr transformedCopy(SDL_Surface* source, double degrees, double zoomX, double zoomY, bool smooth);

}  // namespace lum
