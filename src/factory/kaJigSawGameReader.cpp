/*
 * Gives a jigsaw game its sounds, clock and scorekeeper. readJigSawGame adds the pass check, and
 * readJigSawGameSounds does the lookups.
 */
#include "factory/kaJigSawGameReader.h"

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "factory/kaNodeReference.h"
#include "minigames/jigsaw/kaJigSawGame.h"

namespace lum {

// Checks no pass itself, so a caller must make sure the named nodes are already in the cache.
void readJigSawGameSounds(kaJigSawGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache) {
    node.setSound(kaJigSawGame::kPlacedSound, findReference<xuiSFX>(attributes, cache, L"placedsfx", kNodeSFX));
    node.setSound(kaJigSawGame::kClickedSound, findReference<xuiSFX>(attributes, cache, L"clickedsfx", kNodeSFX));
    // Kept as a plain xuiNode, yet the kind check still demands a clock.
    node.setClock(findReference<xuiNode>(attributes, cache, L"clock", kKindClock));
    node.setScoreKeeper(findReference<kaScore>(attributes, cache, L"scorekeeper", kNodeScore));
}

void readJigSawGame(kaJigSawGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    readJigSawGameSounds(node, attributes, cache);
}

}  // namespace lum
