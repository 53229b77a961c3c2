/*
 * Copies an item's group and wildcard flag in pass 1; both are plain values, so the cache goes
 * unused.
 */
#include "factory/kaMatchOneGameItemReader.h"

#include "minigames/matchone/kaMatchOneGameItem.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readMatchOneGameItem(kaMatchOneGameItem& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int pass) {
    if (pass != 1) return;
    node.setGroup(attributes.getInt(L"group"));
    node.setWildcard(attributes.get(L"wildcard") == L"true");
}

}  // namespace lum
