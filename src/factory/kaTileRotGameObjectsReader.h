#pragma once
// The attributes of ka:tilerotgameobjects (pass 1).
namespace lum {

class kaTileRotGameObjects;
class xmlAttributeList;
class xuiXMLNodeCache;

void readTileRotGameObjects(kaTileRotGameObjects& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                            int pass);

}  // namespace lum
