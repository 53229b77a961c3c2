#pragma once
// The attributes of ka:tilegame (pass 1).
namespace lum {

class kaTileGame;
class xmlAttributeList;
class xuiXMLNodeCache;

void readTileGame(kaTileGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
