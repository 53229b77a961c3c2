/*
 * Links an unpause hot spot to two other nodes in pass 1, through a lookup that is given no kind
 * to match.
 */
#include "factory/kaUnderlayOverlayReader.h"

#include "factory/kaNodeReference.h"
#include "widgets/kaUnpauseHotSpot.h"

namespace lum {

void readUnderlayOverlay(kaUnpauseHotSpot& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setUnderlay(findAnyReference(attributes, cache, L"underlay"));
    node.setOverlay(findAnyReference(attributes, cache, L"overlay"));
}

}  // namespace lum
