#pragma once
// The element reader of kaPauseButton: its underlay and overlay, nodes of any kind; pass 1 only.
namespace lum {

class kaPauseButton;
class xmlAttributeList;
class xuiXMLNodeCache;

void readPauseButton(kaPauseButton& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
