/*
 * Gives the game the label named by congratulationslbl in pass 1, or null when the id leads to no
 * label node.
 */
#include "factory/kaMatchTwoGameReader.h"

#include "controls/xuiLabel.h"
#include "factory/kaNodeReference.h"
#include "minigames/matchtwo/kaMatchTwoGame.h"

namespace lum {

void readMatchTwoGame(kaMatchTwoGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setCongratulationsLabel(findReference<xuiLabel>(attributes, cache, L"congratulationslbl", kNodeLabel));
}

}  // namespace lum
