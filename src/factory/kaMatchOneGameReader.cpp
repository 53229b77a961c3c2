/*
 * Looks up the sounds, clock and scorekeeper of a match-one game in pass 1 and hands each to its
 * setter, null included.
 */
#include "factory/kaMatchOneGameReader.h"

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "factory/kaNodeReference.h"
#include "minigames/matchone/kaMatchOneGame.h"

namespace lum {

void readMatchOneGame(kaMatchOneGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setSound(kaMatchOneGame::kSoundFound, findReference<xuiSFX>(attributes, cache, L"foundsfx", kNodeSFX));
    node.setSound(kaMatchOneGame::kSoundClicked, findReference<xuiSFX>(attributes, cache, L"clickedsfx", kNodeSFX));
    // The clock is passed on as a plain xuiNode, though the kind constant still lets nothing but a
    // clock through.
    node.setClock(findReference<xuiNode>(attributes, cache, L"clock", kKindClock));
    node.setScorekeeper(findReference<kaScore>(attributes, cache, L"scorekeeper", kNodeScore));
}

}  // namespace lum
