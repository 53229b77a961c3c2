#pragma once
// The element reader of kaImage: the part offset (ox, oy) and the offset state; read in pass 1.
namespace lum {

class kaImage;
class xmlAttributeList;
class xuiXMLNodeCache;

void readImage(kaImage& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
