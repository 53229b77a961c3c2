#pragma once
// How the letter games draw a tile: the texture of its look, whole, at the
// tile's corner, then its letter centred a little left of the tile's centre,
// both at the tile's alpha.
namespace lum {

class RenderContext;
class xuiFont;
class xuiTexture;
struct Rect;

void drawLetterTile(RenderContext& ctx, const Rect& r, xuiTexture* texture, xuiFont* font, const wchar_t* letter,
                    float alpha);

}  // namespace lum
