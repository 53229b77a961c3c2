/*
 * Runs one rendering pass over a dirty document and presents the rectangles that pass reports as
 * drawn, which are also the result.
 */
#include "run/DrawFrame.h"

#include "render/RenderContext.h"
#include "traversal/xuiRenderingTraversal.h"
#include "tree/xuiDocument.h"

namespace lum {

Region drawAndPresent(xuiDocument& root, xuiTexture* screenTexture, DriverScreen* screen) {
    if (root.getDirtyRegion().isEmpty()) return Region();
    RenderContext ctx(screenTexture);
    xuiRenderingTraversal rendering(ctx);
    rendering.traverse(&root);
    const Region& drawn = rendering.getDrawnRegion();
    const std::vector<Rect>& rects = drawn.rects();
    if (!rects.empty()) driverCall(&DisplayDriver::updateRects, screen, rects.data(), static_cast<int>(rects.size()));
    // Returned by value: the traversal that supplied the region is destroyed on leaving.
    return drawn;
}

}  // namespace lum
