/*
 * Hands kaFloatingPoints the font its attribute names, in pass 1; a missing id or a node of
 * another kind gives null.
 */
#include "factory/kaFloatingPointsReader.h"

#include "factory/kaNodeReference.h"
#include "render/xuiFont.h"
#include "widgets/kaFloatingPoints.h"

namespace lum {

void readFloatingPoints(kaFloatingPoints& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setFont(findReference<xuiFont>(attributes, cache, L"font", kNodeFont));
}

}  // namespace lum
