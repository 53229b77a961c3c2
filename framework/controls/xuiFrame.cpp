#include "controls/xuiFrame.h"

#include <algorithm>

#include "render/RenderContext.h"

namespace lum {

void xuiFrame::render(RenderContext& ctx) {
    // Stored as given; a channel out of 0..255 draws as its nearest end
    // instead of wrapping around.
    auto channel = [](int c) { return std::clamp(c, 0, 255); };
    ctx.setFillColor(channel(colour_.r), channel(colour_.g), channel(colour_.b), channel(colour_.a));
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
