#pragma once
// The element reader of kaAllButton: its nodes (of any kind), its command and the centring; pass 1 only.
namespace lum {

class kaAllButton;
class xmlAttributeList;
class xuiXMLNodeCache;

void readAllButton(kaAllButton& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
