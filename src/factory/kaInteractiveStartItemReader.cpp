/*
 * Links a start item to its end item in pass 1; an id that is missing or names another kind links
 * null.
 */
#include "factory/kaInteractiveStartItemReader.h"

#include "factory/kaNodeReference.h"
#include "scenes/kaInteractiveStartItem.h"

namespace lum {

void readInteractiveStartItem(kaInteractiveStartItem& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                              int pass) {
    if (pass != 1) return;
    node.setEndItem(findReference<kaInteractiveEndItem>(attributes, cache, L"refers", kKindInteractiveEndItem));
}

}  // namespace lum
