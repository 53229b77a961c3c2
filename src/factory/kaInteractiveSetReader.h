#pragma once
// The element reader of kaInteractiveSet: its line texts and its start
// items. Pass 1 only.
namespace lum {

class kaInteractiveSet;
class xmlAttributeList;
class xuiXMLNodeCache;

void readInteractiveSet(kaInteractiveSet& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
