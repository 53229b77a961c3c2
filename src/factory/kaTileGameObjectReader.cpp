/*
 * Sets a tile's home index from its id in pass 1.
 */
#include "factory/kaTileGameObjectReader.h"

#include "minigames/tileswap/kaTileGameObject.h"
#include "xml/xmlAttributeList.h"

#include <climits>

namespace lum {

void readTileGameObject(kaTileGameObject& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int pass) {
    if (pass != 1) return;
    // The id counts from 1 and the index from 0: id 5 gives 4, and id 0 gives -1.
    node.setHomeIndex(attributes.getIntWithin(L"id", 0, INT_MAX) - 1);
}

}  // namespace lum
