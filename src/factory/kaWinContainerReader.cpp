/*
 * Fills a win container in pass 1: texts go in through a small table, then the images and the
 * sound are found through the node cache.
 */
#include "factory/kaWinContainerReader.h"

#include "application/kaWinContainer.h"
#include "audio/xuiSFX.h"
#include "controls/xuiImage.h"
#include "factory/kaNodeReference.h"

namespace lum {

void readWinContainer(kaWinContainer& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    // Each row ties an attribute to its text slot, so a further text needs a row here and an index
    // in the container.
    static constexpr IndexedAttribute kTexts[] = {
        {L"stringyes", kaWinContainer::kYes},
        {L"stringmaybe", kaWinContainer::kMaybe},
        {L"stringcluescollected", kaWinContainer::kCluesCollected},
        {L"stringlastcluecollected", kaWinContainer::kLastClueCollected},
        {L"stringitemsfound", kaWinContainer::kItemsFound},
    };
    for (const IndexedAttribute& text : kTexts) node.setText(text.index, attributes.get(text.name));
    // Attribute names count from 1 and slots from 0, so imageunderline2 fills slot 1.
    node.setUnderline(0, findReference<xuiImage>(attributes, cache, L"imageunderline1", kNodeImage));
    node.setUnderline(1, findReference<xuiImage>(attributes, cache, L"imageunderline2", kNodeImage));
    node.setSound(findReference<xuiSFX>(attributes, cache, L"sfx", kNodeSFX));
}

}  // namespace lum
