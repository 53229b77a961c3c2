#pragma once
// The formats the driver keeps pictures in. Every picture it makes starts as
// 32-bit ARGB with a true alpha channel (palettes, grey levels and colour keys
// already resolved into colours and alpha) and is then converted to the
// screen's format, so opaque pictures are drawn as plain copies and only
// pictures with real alpha go through blending.
#include <SDL/SDL.h>

#include "driver/SdlPtr.h"

namespace lum {

// A zeroed (fully transparent) ARGB surface; null when SDL fails.
SdlSurfacePtr newArgbSurface(int w, int h);

bool isArgb(const SDL_Surface* surface);

// An ARGB copy of any surface: keyed pixels become transparent, and a
// picture without its own alpha is opaque whatever its per-surface alpha
// (a drawing setting, not part of its pixels). Null when SDL fails.
SdlSurfacePtr argbCopy(SDL_Surface* surface);

// No colour key and no run-length encoding (which would move the pixels);
// SDL's own blending only for a surface with an alpha channel.
void plainFlags(SDL_Surface* surface);

// True when no pixel of an ARGB surface is less than fully opaque.
bool isOpaque(const SDL_Surface* argb);

// An ARGB picture in the format of the open screen: the plain display format
// when it is opaque, the display format with alpha otherwise. Without a
// screen (tools, tests), or when SDL can't convert it, the picture stays
// ARGB. Never colour-keyed, never run-length encoded: its pixels stay
// readable without a lock.
SdlSurfacePtr inScreenFormat(SdlSurfacePtr argb);

}  // namespace lum
