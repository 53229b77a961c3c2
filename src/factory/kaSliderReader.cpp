/*
 * Passes typevalue to setKind as the integer read, in pass 1, with no limits applied here.
 */
#include "factory/kaSliderReader.h"

#include "widgets/kaSlider.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readSlider(kaSlider& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int pass) {
    if (pass != 1) return;
    node.setKind(attributes.getInt(L"typevalue"));
}

}  // namespace lum
