#pragma once
// The element reader of kaMissionDialog: its underlay and overlay, nodes of
// any kind; pass 1 only.
namespace lum {

class kaMissionDialog;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMissionDialog(kaMissionDialog& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
