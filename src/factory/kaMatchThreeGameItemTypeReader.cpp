/*
 * Describes one kind of match-three item in pass 1: its three textures, the size and duration of
 * its animation frames, its drawing offset and its key.
 */
#include "factory/kaMatchThreeGameItemTypeReader.h"

#include "minigames/matchthree/kaMatchThreeGameItemType.h"
#include "render/xuiTexture.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"

namespace lum {

namespace {

// The texture an attribute names; null for an unknown id or another kind.
xuiTexture* textureNamed(const xmlAttributeList& attributes, const xuiXMLNodeCache& cache, const wchar_t* name) {
    // A missing attribute is looked up like any other text and gives null when the cache finds no
    // node for it. The kind test guards the static_cast, which checks nothing itself.
    xuiNode* found = cache.find(attributes.get(name));
    return found != nullptr && found->isKindOf(kNodeTexture) ? static_cast<xuiTexture*>(found) : nullptr;
}

}  // namespace

void readMatchThreeGameItemType(kaMatchThreeGameItemType& node, const xmlAttributeList& attributes,
                                xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setStaticTexture(textureNamed(attributes, cache, L"statictex"));
    node.setAnimatedTexture(textureNamed(attributes, cache, L"animatedtex"));
    node.setBombTexture(textureNamed(attributes, cache, L"bombtex"));
    node.setFrameSize(attributes.getSize(L"framew"), attributes.getSize(L"frameh"));
    node.setFrameDuration(attributes.getFloat(L"framedur"));
    node.setOffset(attributes.getPosition(L"ox"), attributes.getPosition(L"oy"));
    // The key is worked out from the element's own id, not read from a separate attribute, so
    // renaming the id can change the key.
    node.setKey(kaMatchThreeGameItemType::keyFromId(attributes.get(L"id")));
}

}  // namespace lum
