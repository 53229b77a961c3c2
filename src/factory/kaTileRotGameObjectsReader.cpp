/*
 * Sets the rows, columns and mask texture of the rotating-tile grid in pass 1; both sides are read
 * with the bounds 0 and kMaxSide.
 */
#include "factory/kaTileRotGameObjectsReader.h"

#include "factory/kaNodeReference.h"
#include "minigames/tilerot/kaTileRotGameObjects.h"
#include "render/xuiTexture.h"

namespace lum {

void readTileRotGameObjects(kaTileRotGameObjects& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                            int pass) {
    if (pass != 1) return;
    node.setRows(attributes.getIntWithin(L"rows", 0, kaTileRotGameObjects::kMaxSide));
    node.setColumns(attributes.getIntWithin(L"columns", 0, kaTileRotGameObjects::kMaxSide));
    // Without a mask attribute, or with an id of no texture, the grid is given null.
    node.setMask(findReference<xuiTexture>(attributes, cache, L"mask", kNodeTexture));
}

}  // namespace lum
