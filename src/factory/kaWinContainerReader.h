#pragma once
// The element reader of kaWinContainer: its five texts, the two underline
// images and the sound; pass 1 only.
namespace lum {

class kaWinContainer;
class xmlAttributeList;
class xuiXMLNodeCache;

void readWinContainer(kaWinContainer& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
