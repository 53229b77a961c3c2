/*
 * Connects a word search game to its sounds, clock and scorekeeper in pass 1, each found through
 * the node cache. The two sounds share one setter and are told apart by slot constant, so
 * attribute and constant must be changed together.
 */
#include "factory/kaWordSearchGameReader.h"

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "factory/kaNodeReference.h"
#include "minigames/wordsearch/kaWordSearchGame.h"
#include "widgets/kaClock.h"

namespace lum {

void readWordSearchGame(kaWordSearchGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setSound(kaWordSearchGame::kFoundSound, findReference<xuiSFX>(attributes, cache, L"foundsfx", kNodeSFX));
    node.setSound(kaWordSearchGame::kClickedSound, findReference<xuiSFX>(attributes, cache, L"clickedsfx", kNodeSFX));
    node.setClock(findReference<kaClock>(attributes, cache, L"clock", kKindClock));
    node.setScorekeeper(findReference<kaScore>(attributes, cache, L"scorekeeper", kNodeScore));
}

}  // namespace lum
