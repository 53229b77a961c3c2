#include "factory/kaImageReader.h"

#include "widgets/kaImage.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readImage(kaImage& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    (void)cache;
    if (pass != 1) return;
    // Either offset present sets both; the other reads as 0.
    if (attributes.has(L"ox") || attributes.has(L"oy"))
        node.setPart(attributes.getPosition(L"ox"), attributes.getPosition(L"oy"));
    if (attributes.get(L"state") == L"offset") node.setMode(kaImage::kModePart);
}

}  // namespace lum
