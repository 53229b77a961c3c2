#include "factory/kaMatchThreeGameItemTypeReader.h"

#include "factory/kaNodeReference.h"
#include "minigames/matchthree/kaMatchThreeGameItemType.h"
#include "render/xuiTexture.h"

namespace lum {

void readMatchThreeGameItemType(kaMatchThreeGameItemType& node, const xmlAttributeList& attributes,
                                xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setStaticTexture(findReference<xuiTexture>(attributes, cache, L"statictex", kNodeTexture));
    node.setAnimatedTexture(findReference<xuiTexture>(attributes, cache, L"animatedtex", kNodeTexture));
    node.setBombTexture(findReference<xuiTexture>(attributes, cache, L"bombtex", kNodeTexture));
    node.setFrameSize(attributes.getSize(L"framew"), attributes.getSize(L"frameh"));
    node.setFrameDuration(attributes.getFloat(L"framedur"));
    node.setOffset(attributes.getPosition(L"ox"), attributes.getPosition(L"oy"));
    node.setKey(kaMatchThreeGameItemType::keyFromId(attributes.get(L"id")));
}

}  // namespace lum
