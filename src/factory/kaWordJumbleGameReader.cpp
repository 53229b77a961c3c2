/*
 * Turns four attributes of a word jumble game into node pointers in pass 1, through the shared
 * node cache. Each lookup states the wanted type twice, as a class and as a kind number, and the
 * two have to agree.
 */
#include "factory/kaWordJumbleGameReader.h"

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "factory/kaNodeReference.h"
#include "minigames/wordjumble/kaWordJumbleGame.h"
#include "widgets/kaClock.h"

namespace lum {

void readWordJumbleGame(kaWordJumbleGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setFoundSound(findReference<xuiSFX>(attributes, cache, L"foundsfx", kNodeSFX));
    node.setClickedSound(findReference<xuiSFX>(attributes, cache, L"clickedsfx", kNodeSFX));
    node.setClock(findReference<kaClock>(attributes, cache, L"clock", kKindClock));
    node.setScorekeeper(findReference<kaScore>(attributes, cache, L"scorekeeper", kNodeScore));
}

}  // namespace lum
