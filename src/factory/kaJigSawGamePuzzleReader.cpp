/*
 * Copies two pairs of offsets to the puzzle node. The pass is ignored, as no other node has to be
 * known for them.
 */
#include "factory/kaJigSawGamePuzzleReader.h"

#include "minigames/jigsaw/kaJigSawGamePuzzle.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readJigSawGamePuzzle(kaJigSawGamePuzzle& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int) {
    node.setMaskOffsets(attributes.getPosition(L"maskxoff"), attributes.getPosition(L"maskyoff"));
    node.setHomeOffsets(attributes.getPosition(L"xoff"), attributes.getPosition(L"yoff"));
}

}  // namespace lum
