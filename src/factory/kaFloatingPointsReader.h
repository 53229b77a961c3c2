#pragma once
// The element reader of kaFloatingPoints: the font of its lines; pass 1 only.
namespace lum {

class kaFloatingPoints;
class xmlAttributeList;
class xuiXMLNodeCache;

void readFloatingPoints(kaFloatingPoints& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
