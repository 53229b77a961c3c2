/*
 * Sets up the edit box's font, text and caret on pass 1.
 */
#include "factory/kaEditBoxReader.h"

#include "factory/kaNodeReference.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"
#include "widgets/kaEditBox.h"

namespace lum {

void readEditBox(kaEditBox& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setFont(findReference<xuiFont>(attributes, cache, L"font", kNodeFont));
    // Without a caption attribute setText is not called, so the box keeps the text it already has.
    if (attributes.has(L"caption")) node.setText(attributes.get(L"caption"));
    node.setCaretTexture(findReference<xuiTexture>(attributes, cache, L"caretcursor", kNodeTexture));
}

}  // namespace lum
