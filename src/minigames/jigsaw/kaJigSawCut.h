#pragma once
// Cutting a jigsaw piece out of a picture along its mask, pixel by pixel.
#include "base/Rect.h"

namespace lum {

struct DriverSurface;

struct JigSawCut {
    Rect source;    // in the picture; its size is the piece's
    int maskX = 0;  // where writing (and the mask) starts in the piece
    int maskY = 0;
    int lastRow = 0;  // picture rows from here on are never used
};

// A new surface (the engine's 32-bit format, owned by the caller) of the
// source's size: where the mask's coverage (its red, scaled by its alpha) is
// above 0 the picture's colour with that coverage as alpha, transparent
// elsewhere. Picture pixels are read from the source's corner onwards while
// the piece is written from (maskX, maskY): whatever falls outside the
// picture, the mask or the piece stays transparent, so no offset or size a
// level file gives reads or writes beyond a surface. Null when the driver
// makes no surface or the source is empty.
DriverSurface* cutJigSawPiece(DriverSurface* picture, DriverSurface* mask, const JigSawCut& cut);

}  // namespace lum
