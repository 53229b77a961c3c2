#pragma once
// The element reader of kaWordSearchGameTiles: the grid size (bounded, so a
// level can't size an allocation the game can't hold), the two fonts, the
// seven backgrounds, the selected and locked textures, the four stroke
// textures and the word list; pass 1 only.
namespace lum {

class kaWordSearchGameTiles;
class xmlAttributeList;
class xuiXMLNodeCache;

// The largest grid side a level may ask for.
constexpr int kWordSearchMaxSide = 20;

void readWordSearchGameTiles(kaWordSearchGameTiles& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                             int pass);

}  // namespace lum
