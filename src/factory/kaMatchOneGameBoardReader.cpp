/*
 * Sets up a match-one board in pass 1: two textures looked up by id, then a flag and a chance read
 * as plain values.
 */
#include "factory/kaMatchOneGameBoardReader.h"

#include "factory/kaFiniteFloat.h"
#include "factory/kaNodeReference.h"
#include "minigames/matchone/kaMatchOneGameBoard.h"
#include "render/xuiTexture.h"

namespace lum {

void readMatchOneGameBoard(kaMatchOneGameBoard& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                           int pass) {
    if (pass != 1) return;
    node.setNormalTexture(findReference<xuiTexture>(attributes, cache, L"normal", kNodeTexture));
    node.setUnlockedTexture(findReference<xuiTexture>(attributes, cache, L"unlocked", kNodeTexture));
    node.setGrouped(attributes.get(L"isgrouped") == L"true");
    // "0.25" sets 0.25; "nan" hands the board its own current chance back, which keeps it.
    node.setWildcardChance(readFiniteFloat(attributes, L"wildcardchance", node.getWildcardChance()));
}

}  // namespace lum
