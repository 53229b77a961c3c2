/*
 * On pass 1, hands the button its underlay and two overlays, then its value text, and centres it
 * in its parent only when the attribute is exactly "true".
 */
#include "factory/kaAllButtonReader.h"

#include "factory/kaNodeReference.h"
#include "widgets/kaAllButton.h"

namespace lum {

void readAllButton(kaAllButton& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setUnderlay(findAnyReference(attributes, cache, L"underlay"));
    node.setOverlay(findAnyReference(attributes, cache, L"overlay"));
    node.setOverlay2(findAnyReference(attributes, cache, L"overlay2"));
    node.setValue(attributes.get(L"value"));
    if (attributes.get(L"center") == L"true") node.centerInParent();
}

}  // namespace lum
