/*
 * Turns the attributes of a match-three game element into calls on the node during pass 1.
 * References go through findReference, which gives null for a missing attribute, an unknown id or
 * a node of another kind, and the setters are called with that null too.
 */
#include "factory/kaMatchThreeGameReader.h"

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "factory/kaNodeReference.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "widgets/kaClock.h"

namespace lum {

void readMatchThreeGame(kaMatchThreeGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    // A row ties its attribute to a sound slot by constant, so the order of the rows does not
    // matter.
    static constexpr IndexedAttribute kSounds[] = {
        {L"clickedsfx", kaMatchThreeGame::kClickedSound},      {L"match3startsfx", kaMatchThreeGame::kStartSound},
        {L"itemdropinsfx", kaMatchThreeGame::kDropInSound},    {L"matchsfx", kaMatchThreeGame::kMatchSound},
        {L"matchpowerupsfx", kaMatchThreeGame::kPowerUpSound}, {L"matchbombsfx", kaMatchThreeGame::kBombSound},
        {L"matchfoundsfx", kaMatchThreeGame::kFoundSound},     {L"dialogsfx", kaMatchThreeGame::kDialogSound},
    };
    for (const IndexedAttribute& sound : kSounds)
        node.setSound(sound.index, findReference<xuiSFX>(attributes, cache, sound.name, kNodeSFX));
    node.setClock(findReference<kaClock>(attributes, cache, L"clock", kKindClock));
    node.setScorekeeper(findReference<kaScore>(attributes, cache, L"scorekeeper", kNodeScore));
    node.setBonusLevelCount(attributes.getInt(L"numbonuslevels"));
}

}  // namespace lum
