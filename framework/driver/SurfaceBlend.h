#pragma once
// The driver's own alpha blend. SDL 1.2 ignores a surface's alpha on images
// that carry their own alpha channel and never writes the alpha of an RGBA
// target, so fades of such images, and anything drawn into an RGBA picture,
// are blended here instead.
#include <cstdint>

#include <SDL/SDL.h>

namespace lum {

// Composites the source rectangle of src over dst at (x, y), each source
// pixel's alpha (255 without an alpha channel) scaled by alpha. Over an RGBA
// target the result's alpha is written too ("over" compositing). Clipped to
// both surfaces and to dst's clip rectangle; src and dst must differ.
void blendSurface(SDL_Surface* src, SDL_Rect sourceRect, SDL_Surface* dst, int x, int y, uint8_t alpha);

// True when blendSurface is needed for a copy of src into dst with the
// surface alpha given (SDL's own blit would show no fade or drop the alpha).
bool needsOwnBlend(const SDL_Surface* src, const SDL_Surface* dst, uint8_t alpha);

}  // namespace lum
