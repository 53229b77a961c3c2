#pragma once
// The element reader of kaLeaveDialog: its three nodes, its six sounds and
// its auto-close time; pass 1 only.
namespace lum {

class kaLeaveDialog;
class xmlAttributeList;
class xuiXMLNodeCache;

void readLeaveDialog(kaLeaveDialog& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
