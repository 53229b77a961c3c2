/*
 * Splits two comma lists on pass 1, adding the line texts first and then the pieces, each in list
 * order.
 */
#include "factory/kaEyeSpySetReader.h"

#include "factory/kaCommaList.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpySet.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"

namespace lum {

void readEyeSpySet(kaEyeSpySet& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    for (const std::wstring& text : splitCommaList(attributes.get(L"itemnamelist"))) node.addLineText(text);
    for (const std::wstring& id : splitCommaList(attributes.get(L"objects"))) {
        xuiNode* found = cache.find(id);
        // An id that is unknown or names another kind is skipped without leaving a gap, so later
        // pieces move up.
        if (found != nullptr && found->isKindOf(kKindEyeSpyImage)) node.addPiece(dynamic_cast<kaEyeSpyImage*>(found));
    }
}

}  // namespace lum
