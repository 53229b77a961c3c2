#pragma once
// The attributes of ka:tilerotgame (pass 1).
namespace lum {

class kaTileRotGame;
class xmlAttributeList;
class xuiXMLNodeCache;

void readTileRotGame(kaTileRotGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
