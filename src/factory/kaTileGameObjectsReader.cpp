/*
 * Sets the grid's rows and columns in pass 1, both read with the bounds 0 and kMaxSide.
 */
#include "factory/kaTileGameObjectsReader.h"

#include "minigames/tileswap/kaTileGameObjects.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readTileGameObjects(kaTileGameObjects& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int pass) {
    if (pass != 1) return;
    node.setRows(attributes.getIntWithin(L"rows", 0, kaTileGameObjects::kMaxSide));
    node.setColumns(attributes.getIntWithin(L"columns", 0, kaTileGameObjects::kMaxSide));
}

}  // namespace lum
