#pragma once
// The element reader of kaMap: its kept texts, its arrows and its two sounds;
// pass 1 only.
namespace lum {

class kaMap;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMap(kaMap& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
