/*
 * Configures the label held inside the clock rather than the clock itself: the font is looked up
 * as a kNodeFont node, and both alignment texts go through the shared parsers.
 */
#include "factory/kaClockReader.h"

#include "elements/xuicmnXMLExtension.h"
#include "factory/kaNodeReference.h"
#include "render/xuiFont.h"
#include "widgets/kaClock.h"

namespace lum {

void readClock(kaClock& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    xuiLabel& label = node.label();
    label.setFont(findReference<xuiFont>(attributes, cache, L"font", kNodeFont));
    label.setHAlign(xuicmnXMLExtension::parseHAlign(attributes.get(L"halign")));
    label.setVAlign(xuicmnXMLExtension::parseVAlign(attributes.get(L"valign")));
}

}  // namespace lum
