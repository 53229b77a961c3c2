/*
 * Gives the puzzle its sounds and its scorekeeper on pass 1, each looked up by attribute name and
 * expected kind.
 */
#include "factory/kaFinalPuzzleReader.h"

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "factory/kaNodeReference.h"
#include "minigames/finalpuzzle/kaFinalPuzzle.h"

namespace lum {

void readFinalPuzzle(kaFinalPuzzle& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    // Each row ties an attribute to the puzzle's own sound index, so a new sound needs a row here
    // as well as an index there.
    static constexpr IndexedAttribute kSounds[] = {
        {L"objectpickedsfx", kaFinalPuzzle::kPickedSound},
        {L"objectmissplacedsfx", kaFinalPuzzle::kMissPlacedSound},
        {L"completedsfx", kaFinalPuzzle::kCompletedSound},
    };
    for (const IndexedAttribute& sound : kSounds)
        node.setSound(sound.index, findReference<xuiSFX>(attributes, cache, sound.name, kNodeSFX));
    node.setScorekeeper(findReference<kaScore>(attributes, cache, L"scorekeeper", kNodeScore));
}

}  // namespace lum
