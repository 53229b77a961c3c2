/*
 * Sets up an image fader in pass 1, passing on the measures of both hot spot shapes whichever one
 * is chosen.
 */
#include "factory/kaImageFaderReader.h"

#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "factory/kaNodeReference.h"
#include "widgets/kaImageFader.h"

namespace lum {

void readImageFader(kaImageFader& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setImage(findReference<xuiImage>(attributes, cache, L"image", kNodeImage));
    // Exactly "rect" gives the rectangle; any other text gives the circle.
    node.setShape(attributes.get(L"hotspot") == L"rect" ? kaImageFader::kRectangle : kaImageFader::kCircle);
    // One pair of attributes serves both shapes: with hotspotx 100 and hotspoty 80, the rectangle
    // is placed at (100, 80) and the circle is centred on that same point.
    const int x = attributes.getPosition(L"hotspotx");
    const int y = attributes.getPosition(L"hotspoty");
    node.setHotSpotRect(Rect{x, y, attributes.getSize(L"hotspotw"), attributes.getSize(L"hotspoth")});
    node.setHotSpotCentre(Point{x, y});
    node.setRadius(static_cast<float>(attributes.getSize(L"radius")));
    // Whole numbers, so in practice 0 or 1.
    node.setHotSpotAlpha(static_cast<float>(attributes.getInt(L"hotspotalpha")));
    node.setOuterAlpha(static_cast<float>(attributes.getInt(L"outeralpha")));
    node.setSpeed(attributes.getFloat(L"speed"));
    node.setLabel(0, findReference<xuiLabel>(attributes, cache, L"label", kNodeLabel));
}

}  // namespace lum
