#pragma once
// A texture of its own over the pixels of another texture's surface: the
// driver builds a new surface record on the same pixel buffer, so the copy
// costs no pixels but has its own surface alpha. The copy also holds a
// reference on the source surface, so the shared pixels live as long as the
// copy even when the source texture goes first.
#include "render/xuiTexture.h"

namespace lum {

class kaPixelCopy {
public:
    // A null source, or one without a surface, gives a copy without one.
    explicit kaPixelCopy(const xuiTexture* source);
    // The same over one rectangle of the source's pixels, clipped to them; a
    // rectangle with no pixel inside gives a copy without a surface.
    kaPixelCopy(const xuiTexture* source, const Rect& cell);
    kaPixelCopy(const kaPixelCopy&) = delete;
    kaPixelCopy& operator=(const kaPixelCopy&) = delete;

    xuiTexture* texture() { return &copy_; }
    const xuiTexture* texture() const { return &copy_; }

private:
    xuiTexture source_;  // declared first: outlives the copy
    xuiTexture copy_;
};

}  // namespace lum
