#pragma once
// The element reader of kaJigSawImageInfo: its textures, its shadow image (never a piece) and its home; both passes.
namespace lum {

class kaJigSawImageInfo;
class xmlAttributeList;
class xuiXMLNodeCache;

void readJigSawImageInfo(kaJigSawImageInfo& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
