/*
 * Sets the tile game's origin in pass 1, then passes node, attributes and cache to
 * readGridGameReferences for its references.
 */
#include "factory/kaTileGameReader.h"

#include "factory/kaGridGameReferences.h"
#include "minigames/tileswap/kaTileGame.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readTileGame(kaTileGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setOrigin(attributes.getPosition(L"originx"), attributes.getPosition(L"originy"));
    readGridGameReferences(node, attributes, cache);
}

}  // namespace lum
