/*
 * Looks up the two scroll arrows on pass 1 and hands them over in a single call, left before
 * right; both are requested as kKindAllButton nodes, not as nodes of any kind.
 */
#include "factory/kaFinalPuzzleScrollItemBoxReader.h"

#include "application/kaNodeKinds.h"
#include "factory/kaNodeReference.h"
#include "minigames/finalpuzzle/kaFinalPuzzleScrollItemBox.h"
#include "widgets/kaAllButton.h"

namespace lum {

void readFinalPuzzleScrollItemBox(kaFinalPuzzleScrollItemBox& node, const xmlAttributeList& attributes,
                                  xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setArrows(findReference<kaAllButton>(attributes, cache, L"arrowleft", kKindAllButton),
                   findReference<kaAllButton>(attributes, cache, L"arrowright", kKindAllButton));
}

}  // namespace lum
