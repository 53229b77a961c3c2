#pragma once
// The references both tile games read: the found and clicked sounds, the
// clock and the scorekeeper (each null for a missing id or another kind).
#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "factory/kaNodeReference.h"
#include "widgets/kaClock.h"

namespace lum {

template <class Game>
void readGridGameReferences(Game& game, const xmlAttributeList& attributes, const xuiXMLNodeCache& cache) {
    game.setSound(Game::kFoundSound, findReference<xuiSFX>(attributes, cache, L"foundsfx", kNodeSFX));
    game.setSound(Game::kClickedSound, findReference<xuiSFX>(attributes, cache, L"clickedsfx", kNodeSFX));
    game.setClock(findReference<kaClock>(attributes, cache, L"clock", kKindClock));
    game.setScorekeeper(findReference<kaScore>(attributes, cache, L"scorekeeper", kNodeScore));
}

}  // namespace lum
