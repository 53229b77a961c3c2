#pragma once
// The attributes of ka:tilegameobjects (pass 1).
namespace lum {

class kaTileGameObjects;
class xmlAttributeList;
class xuiXMLNodeCache;

void readTileGameObjects(kaTileGameObjects& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
