/*
 * Walks the frame's piece numbers on pass 1 and looks each texture up in the cache by its fixed
 * id.
 */
#include "factory/kaDialogImageReader.h"

#include "render/xuiTexture.h"
#include "widgets/kaDialogImage.h"
#include "xml/xuiXMLNodeCache.h"

namespace lum {

void readDialogImage(kaDialogImage& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    (void)attributes;
    if (pass != 1) return;
    // The frame's textures have fixed ids, not attributes.
    for (int piece = 0; piece < kaDialogImage::kPieces; ++piece) {
        xuiNode* found = cache.find(kaDialogImage::pieceId(piece));
        // A missing node or one of another kind sets this piece to null; the others keep their
        // numbers.
        node.setPiece(piece,
                      found != nullptr && found->isKindOf(kNodeTexture) ? dynamic_cast<xuiTexture*>(found) : nullptr);
    }
}

}  // namespace lum
