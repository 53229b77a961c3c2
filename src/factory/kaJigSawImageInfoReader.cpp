/*
 * Hands an image info its three textures, its shadow and its home position. It works in whichever
 * pass it is called, so a reference that gives null because its node is not in the cache yet is
 * set again by a later pass.
 */
#include "factory/kaJigSawImageInfoReader.h"

#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"
#include "factory/kaNodeReference.h"
#include "minigames/jigsaw/kaJigSawImageInfo.h"
#include "render/xuiTexture.h"

namespace lum {

void readJigSawImageInfo(kaJigSawImageInfo& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int) {
    node.setPiece(findReference<xuiTexture>(attributes, cache, L"piece", kNodeTexture));
    node.setAlpha(findReference<xuiTexture>(attributes, cache, L"alpha", kNodeTexture));
    node.setEmboss(findReference<xuiTexture>(attributes, cache, L"emboss", kNodeTexture));
    // A piece follows its shadow around: a piece as another's shadow would be moved twice.
    auto* shadow = findReference<xuiImage>(attributes, cache, L"shadow", kNodeImage);
    // A piece can pass the image check above, so it is ruled out here and gives null, like a
    // missing id.
    node.setShadow(shadow != nullptr && !shadow->isKindOf(kKindJigSawPiece) ? shadow : nullptr);
    node.setHome(attributes.getPosition(L"x"), attributes.getPosition(L"y"));
}

}  // namespace lum
