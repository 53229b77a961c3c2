#pragma once
// The element reader of kaEyeSpyArea: its sounds, clock, scorekeeper and
// fonts, each named by id; pass 1 only.
namespace lum {

class kaEyeSpyArea;
class xmlAttributeList;
class xuiXMLNodeCache;

void readEyeSpyArea(kaEyeSpyArea& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
