/*
 * Sets up the word search tiles in pass 1: grid size first, then fonts, textures and the text.
 * Backgrounds and strokes are read in loops over name tables whose positions are the indexes given
 * to the node.
 */
#include "factory/kaWordSearchGameTilesReader.h"

#include <string>

#include "factory/kaNodeReference.h"
#include "minigames/wordsearch/kaWordSearchGameTiles.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

// Position is the background index: normal01 is 0 and normal07 is 6. A name too few would leave a
// null entry for the loop to pass on.
const wchar_t* const kBackgroundNames[kaWordSearchGameTiles::kBackgrounds] = {
    L"normal01", L"normal02", L"normal03", L"normal04", L"normal05", L"normal06", L"normal07"};
// The order must match the stroke indexes of the tiles class: ns is 0, we 1, se 2 and sw 3.
const wchar_t* const kStrokeNames[kaWordSearchGameTiles::kStrokes] = {L"ns", L"we", L"se", L"sw"};

}  // namespace

void readWordSearchGameTiles(kaWordSearchGameTiles& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                             int pass) {
    if (pass != 1) return;
    // Both sides are bounded to 20, so a grid has at most 20 * 20 = 400 cells.
    node.setGridSize(attributes.getIntWithin(L"rows", 0, kWordSearchMaxSide),
                     attributes.getIntWithin(L"columns", 0, kWordSearchMaxSide));
    node.setFont1(findReference<xuiFont>(attributes, cache, L"font1", kNodeFont));
    node.setFont2(findReference<xuiFont>(attributes, cache, L"font2", kNodeFont));
    for (int i = 0; i < kaWordSearchGameTiles::kBackgrounds; ++i)
        node.setBackground(i, findReference<xuiTexture>(attributes, cache, kBackgroundNames[i], kNodeTexture));
    node.setSelectedTexture(findReference<xuiTexture>(attributes, cache, L"selected", kNodeTexture));
    node.setLockedTexture(findReference<xuiTexture>(attributes, cache, L"locked", kNodeTexture));
    for (int i = 0; i < kaWordSearchGameTiles::kStrokes; ++i)
        node.setStroke(i, findReference<xuiTexture>(attributes, cache, kStrokeNames[i], kNodeTexture));
    node.setText(attributes.get(L"text"));
}

}  // namespace lum
