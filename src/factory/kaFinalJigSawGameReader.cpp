/*
 * Does the same lookups whatever the pass number: the sounds shared with the ordinary jigsaw
 * reader first, then the completed sound that this game adds.
 */
#include "factory/kaFinalJigSawGameReader.h"

#include "audio/xuiSFX.h"
#include "factory/kaJigSawGameReader.h"
#include "factory/kaNodeReference.h"
#include "minigames/jigsaw/kaFinalJigSawGame.h"

namespace lum {

void readFinalJigSawGame(kaFinalJigSawGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                         int pass) {
    (void)pass;
    readJigSawGameSounds(node, attributes, cache);
    node.setSound(kaJigSawGame::kCompletedSound, findReference<xuiSFX>(attributes, cache, L"completedsfx", kNodeSFX));
}

}  // namespace lum
