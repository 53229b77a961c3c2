/*
 * Fills its rectangle with a stored colour; each setter passes invalidateRect the same
 * getRect(false) rectangle that render fills.
 */
#include "xuiFrame.h"

#include "RenderContext.h"

namespace lum {

void xuiFrame::render(RenderContext& ctx) {
    ctx.setFillColor(colour_.r, colour_.g, colour_.b, colour_.a);
    ctx.fillRect(getRect(false));
}

void xuiFrame::setColour(const FrameColour& colour) {
    colour_ = colour;
    invalidateRect(getRect(false));
}

void xuiFrame::setAlpha(int a) {
    colour_.a = a;
    invalidateRect(getRect(false));
}

}  // namespace lum
