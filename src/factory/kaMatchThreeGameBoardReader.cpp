/*
 * Sets up the match-three board in pass 1: six textures go through textureNamed, then the two side
 * lengths are read within bounds. A texture that can't be resolved is set to null and does not
 * stop the rest.
 */
#include "factory/kaMatchThreeGameBoardReader.h"

#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "render/xuiTexture.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"

namespace lum {

namespace {

// The texture an attribute names, or null for a missing id or another kind.
xuiTexture* textureNamed(const xmlAttributeList& attributes, const wchar_t* name, xuiXMLNodeCache& cache) {
    // Keeps a missing attribute from being looked up in the cache at all.
    if (!attributes.has(name)) return nullptr;
    xuiNode* node = cache.find(attributes.get(name));
    // static_cast checks nothing at run time, so the kind test must come first: without it, a
    // sound's id would yield a sound treated as a texture.
    return node && node->isKindOf(kNodeTexture) ? static_cast<xuiTexture*>(node) : nullptr;
}

}  // namespace

void readMatchThreeGameBoard(kaMatchThreeGameBoard& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                             int pass) {
    if (pass != 1) return;
    node.setNormalTexture(textureNamed(attributes, L"normal", cache));
    node.setClearedTexture(textureNamed(attributes, L"cleared", cache));
    node.setClearedOverTexture(textureNamed(attributes, L"clearedover", cache));
    node.setPowerUpVTexture(textureNamed(attributes, L"powerupv", cache));
    node.setPowerUpHTexture(textureNamed(attributes, L"poweruph", cache));
    node.setPowerUpVHTexture(textureNamed(attributes, L"powerupvh", cache));
    // 0 is within the bounds, so a board can end up with no rows or columns.
    node.setRows(attributes.getIntWithin(L"rows", 0, kaMatchThreeGameBoard::kMaxSide));
    node.setCols(attributes.getIntWithin(L"cols", 0, kaMatchThreeGameBoard::kMaxSide));
}

}  // namespace lum
