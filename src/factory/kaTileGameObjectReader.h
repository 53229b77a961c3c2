#pragma once
// The attributes of ka:tilegameobject (pass 1).
namespace lum {

class kaTileGameObject;
class xmlAttributeList;
class xuiXMLNodeCache;

void readTileGameObject(kaTileGameObject& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
