/*
 * Stores the image info's name as text in pass 1, without looking up the node it names.
 */
#include "factory/kaJigSawGamePieceReader.h"

#include "minigames/jigsaw/kaJigSawGamePiece.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readJigSawGamePiece(kaJigSawGamePiece& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int pass) {
    if (pass != 1) return;
    node.setImageInfoName(attributes.get(L"imageinfo"));
}

}  // namespace lum
