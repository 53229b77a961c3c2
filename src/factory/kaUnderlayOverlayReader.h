#pragma once
// The element reader of kaUnpauseHotSpot: its underlay and overlay, nodes of any kind; pass 1 only.
namespace lum {

class kaUnpauseHotSpot;
class xmlAttributeList;
class xuiXMLNodeCache;

void readUnderlayOverlay(kaUnpauseHotSpot& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
