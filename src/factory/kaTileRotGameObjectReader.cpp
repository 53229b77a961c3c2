/*
 * Sets a rotating tile's index from its id in pass 1.
 */
#include "factory/kaTileRotGameObjectReader.h"

#include "minigames/tilerot/kaTileRotGameObject.h"
#include "xml/xmlAttributeList.h"

#include <climits>

namespace lum {

void readTileRotGameObject(kaTileRotGameObject& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int pass) {
    if (pass != 1) return;
    // Ids start at 1 and indices at 0: id 1 gives 0, and id 0 gives -1.
    node.setIndex(attributes.getIntWithin(L"id", 0, INT_MAX) - 1);
}

}  // namespace lum
