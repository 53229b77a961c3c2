#pragma once
// The attributes of ka:tilerotgameobject (pass 1).
namespace lum {

class kaTileRotGameObject;
class xmlAttributeList;
class xuiXMLNodeCache;

void readTileRotGameObject(kaTileRotGameObject& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                           int pass);

}  // namespace lum
