/*
 * Looks up the node named by the sfx attribute as a sound and gives it to the container, on pass 1
 * alone.
 */
#include "factory/kaCluesFoundContainerReader.h"

#include "audio/xuiSFX.h"
#include "factory/kaNodeReference.h"
#include "scenes/kaCluesFoundContainer.h"

namespace lum {

void readCluesFoundContainer(kaCluesFoundContainer& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                             int pass) {
    if (pass != 1) return;
    node.setSound(findReference<xuiSFX>(attributes, cache, L"sfx", kNodeSFX));
}

}  // namespace lum
