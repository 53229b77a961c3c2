/*
 * Turns one element's attributes into a puzzle object on pass 1. The texture slots are filled
 * first, then the item flag decides which slot is selected, and after that come the placed sound
 * and image, the state, the value and the geometry.
 */
#include "factory/kaFinalPuzzleObjectReader.h"

#include "audio/xuiSFX.h"
#include "factory/kaFiniteFloat.h"
#include "factory/kaNodeReference.h"
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"
#include "render/xuiTexture.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readFinalPuzzleObject(kaFinalPuzzleObject& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                           int pass) {
    if (pass != 1) return;
    // Pairs each attribute with its slot, so the order of the rows does not matter.
    static constexpr IndexedAttribute kTextures[] = {
        {L"itemtex", kaFinalPuzzleObject::kItemTexture},
        {L"dragtex", kaFinalPuzzleObject::kDragTexture},
        {L"selectedtex", kaFinalPuzzleObject::kSelectedTexture},
    };
    for (const IndexedAttribute& texture : kTextures)
        node.setTextureSlot(texture.index, findReference<xuiTexture>(attributes, cache, texture.name, kNodeTexture));
    const bool item = attributes.get(L"isitem") == L"true";
    node.setItem(item);
    // An item starts with its item texture, while any other object starts with the drag texture.
    node.selectTexture(item ? kaFinalPuzzleObject::kItemTexture : kaFinalPuzzleObject::kDragTexture);
    node.setPlacedSound(findReference<xuiSFX>(attributes, cache, L"onplacedsfx", kNodeSFX));
    node.setPlacedImage(findReference<xuiImage>(attributes, cache, L"placed", kNodeImage));
    // Only the exact text "false" makes the object available; any other value, such as "no",
    // leaves it disabled.
    node.setState(attributes.get(L"disabled") == L"false" ? kaFinalPuzzleObject::kAvailable
                                                          : kaFinalPuzzleObject::kDisabled);
    // The last argument, 0, is the fallback value.
    node.setValue(readFiniteFloat(attributes, L"value", 0.0f));
    node.setFlyStart(Point{attributes.getPosition(L"x"), attributes.getPosition(L"y")});
    node.setDelta(Rect{attributes.getPosition(L"dx"), attributes.getPosition(L"dy"), attributes.getSize(L"dw"),
                       attributes.getSize(L"dh")});
    node.setHitRect(Rect{attributes.getPosition(L"hx"), attributes.getPosition(L"hy"), attributes.getSize(L"hw"),
                         attributes.getSize(L"hh")});
}

}  // namespace lum
