/*
 * Fills an interactive set in pass 1 from two comma lists: the texts are added as they are, the
 * ids are first looked up in the cache.
 */
#include "factory/kaInteractiveSetReader.h"

#include "factory/kaCommaList.h"
#include "scenes/kaInteractiveSet.h"
#include "scenes/kaInteractiveStartItem.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"

namespace lum {

void readInteractiveSet(kaInteractiveSet& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    for (const std::wstring& text : splitCommaList(attributes.get(L"itemnamelist"))) node.addLineText(text);
    for (const std::wstring& id : splitCommaList(attributes.get(L"objects"))) {
        xuiNode* found = cache.find(id);
        // An unknown id or a node of another kind is skipped, so the set can hold fewer pieces
        // than ids listed.
        if (found != nullptr && found->isKindOf(kKindInteractiveStartItem))
            node.addPiece(dynamic_cast<kaInteractiveStartItem*>(found));
    }
}

}  // namespace lum
