#pragma once
// The element reader of kaImageFader: the faded image, its hot spot, alphas, speed and label; read in pass 1.
namespace lum {

class kaImageFader;
class xmlAttributeList;
class xuiXMLNodeCache;

void readImageFader(kaImageFader& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
