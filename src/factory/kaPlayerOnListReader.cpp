/*
 * Copies a player list entry's attributes straight into the node's fields in pass 1.
 */
#include "factory/kaPlayerOnListReader.h"

#include "application/kaPlayerOnList.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readPlayerOnList(kaPlayerOnList& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    (void)cache;
    if (pass != 1) return;
    node.name = attributes.getRaw(L"name");
    node.file = attributes.getRaw(L"file");
    const std::wstring gender = attributes.getRaw(L"gender", L"generic");
    // An absent gender reads as generic, and that or an unknown word gives 0.
    node.gender = gender == L"male" ? 1 : gender == L"female" ? 2 : 0;
    node.isDefault = attributes.getRaw(L"default") == L"true";
}

}  // namespace lum
