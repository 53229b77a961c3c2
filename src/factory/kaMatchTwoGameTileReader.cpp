/*
 * Sets a tile's value, picture and group from its own attributes in pass 1, then takes the
 * textures for its faces and shadow from the parent board.
 */
#include "factory/kaMatchTwoGameTileReader.h"

#include "factory/kaNodeReference.h"
#include "minigames/matchtwo/kaMatchTwoGameBoard.h"
#include "minigames/matchtwo/kaMatchTwoGameTile.h"
#include "render/xuiTexture.h"

namespace lum {

void readMatchTwoGameTile(kaMatchTwoGameTile& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                          int pass) {
    if (pass != 1) return;
    node.setValue(attributes.getInt(L"value"));
    node.setImage(findReference<xuiTexture>(attributes, cache, L"image", kNodeTexture));
    node.setGroup(kaMatchTwoGameTile::groupNamed(attributes.get(L"group")));
    // A tile with no parent, or with a parent of another class, gets neither call.
    if (auto* board = dynamic_cast<kaMatchTwoGameBoard*>(node.getParent())) {
        node.setFaces(board->getSelect(), board->getHighlight(), board->getSelect());
        node.setShadow(board->getShadow());
    }
}

}  // namespace lum
