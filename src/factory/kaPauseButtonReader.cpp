/*
 * Hands the pause button its underlay and overlay in pass 1; an absent attribute or an unknown id
 * passes null.
 */
#include "factory/kaPauseButtonReader.h"

#include "factory/kaNodeReference.h"
#include "widgets/kaPauseButton.h"

namespace lum {

void readPauseButton(kaPauseButton& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setUnderlay(findAnyReference(attributes, cache, L"underlay"));
    node.setOverlay(findAnyReference(attributes, cache, L"overlay"));
}

}  // namespace lum
