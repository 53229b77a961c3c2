/*
 * Passes a tile rotation game's attributes to the shared grid game reader, in pass 1 and no other.
 */
#include "factory/kaTileRotGameReader.h"

#include "factory/kaGridGameReferences.h"
#include "minigames/tilerot/kaTileRotGame.h"

namespace lum {

void readTileRotGame(kaTileRotGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    readGridGameReferences(node, attributes, cache);
}

}  // namespace lum
