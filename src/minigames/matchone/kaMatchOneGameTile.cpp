/*
 * Draws a tile with one of two faces picked by its state, and passes the tile's alpha on to the
 * surface of that face. Changes of alpha, state or faces invalidate the tile's rectangle so that
 * it is drawn again.
 */
#include "minigames/matchone/kaMatchOneGameTile.h"

#include <algorithm>

#include "base/Exception.h"
#include "driver/DisplayDriver.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"

namespace lum {

void kaMatchOneGameTile::setAlpha(float alpha) {
    alpha_ = alpha;
    xuiTexture* face = getFace(state_);
    if (face != nullptr && face->getSurface() != nullptr) {
        // Truncated to a byte, then clamped: 0.5 gives 127 and 1.5 gives 255.
        face->getSurface()->alpha = static_cast<uint8_t>(std::clamp(static_cast<int>(alpha * 255.0f), 0, 255));
    }
    invalidateRect(getRect(false));
}

void kaMatchOneGameTile::setState(int state) {
    state_ = state == kUnlocked ? kUnlocked : kLocked;
    invalidateRect(getRect(false));
}

void kaMatchOneGameTile::setFaces(xuiTexture* locked, xuiTexture* unlocked) {
    faces_[0] = locked;
    faces_[1] = unlocked;
    invalidateRect(getRect(false));
}

void kaMatchOneGameTile::render(RenderContext& ctx) {
    xuiTexture* face = getFace(state_);
    if (face == nullptr) throw Exception("src\\kaMatchOneGameTile", 176, "bad");
    const Rect r = getRect(false);
    ctx.drawTexture(Rect{0, 0, r.w, r.h}, face, r.x, r.y);
}

}  // namespace lum
