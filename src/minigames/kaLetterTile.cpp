/*
 * Draws one letter tile: the texture unscaled at the rectangle's corner, then the letter over its
 * middle, both with the same alpha.
 */
#include "minigames/kaLetterTile.h"

#include <algorithm>
#include <cstdint>

#include "controls/xuiLabel.h"
#include "driver/DisplayDriver.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

// The letter stands this far left of the tile's centre.
constexpr int kLetterShift = 3;

int alphaByte(float alpha) { return std::clamp(static_cast<int>(alpha * 255.0f), 0, 255); }

}  // namespace

void drawLetterTile(RenderContext& ctx, const Rect& r, xuiTexture* texture, xuiFont* font, const wchar_t* letter,
                    float alpha) {
    if (texture != nullptr && texture->getSurface() != nullptr) {
        // The alpha is written into the texture's surface and stays there after the call.
        texture->getSurface()->alpha = static_cast<uint8_t>(alphaByte(alpha));
        ctx.drawTexture(Rect{0, 0, texture->getWidth(), texture->getHeight()}, texture, r.x, r.y);
    }
    if (font == nullptr) return;
    ctx.setFont(font);
    ctx.setHAlign(kAlignCentre);
    ctx.setVAlign(kGlyphCentre);
    ctx.setTextAlpha(alphaByte(alpha));
    // A tile at x 100 and 50 wide puts the letter at 100 + 25 - 3 = 122.
    ctx.drawText(letter, static_cast<int>(r.x + r.w * 0.5f - kLetterShift), static_cast<int>(r.y + r.h * 0.5f));
}

}  // namespace lum
