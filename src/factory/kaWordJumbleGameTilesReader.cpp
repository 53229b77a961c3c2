/*
 * Gives the word jumble tiles their fonts, textures and text in pass 1. The fonts and textures are
 * other nodes found through the cache, while the text is taken straight from the attribute.
 */
#include "factory/kaWordJumbleGameTilesReader.h"

#include "factory/kaNodeReference.h"
#include "minigames/wordjumble/kaWordJumbleGameTiles.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"

namespace lum {

void readWordJumbleGameTiles(kaWordJumbleGameTiles& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                             int pass) {
    if (pass != 1) return;
    node.setFont1(findReference<xuiFont>(attributes, cache, L"font1", kNodeFont));
    node.setFont2(findReference<xuiFont>(attributes, cache, L"font2", kNodeFont));
    node.setNormalTexture(findReference<xuiTexture>(attributes, cache, L"normal", kNodeTexture));
    node.setSelectedTexture(findReference<xuiTexture>(attributes, cache, L"selected", kNodeTexture));
    node.setLockedTexture(findReference<xuiTexture>(attributes, cache, L"locked", kNodeTexture));
    // Read with get rather than getRaw, so an "@" reference arrives as the string table's text
    // when the table has it.
    node.setText(attributes.get(L"text"));
}

}  // namespace lum
