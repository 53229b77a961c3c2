#pragma once
// The element reader of kaWordJumbleGameTiles: the two fonts and the three
// tile textures, named by id and kept only when of their kind, and the text;
// pass 1 only.
namespace lum {

class kaWordJumbleGameTiles;
class xmlAttributeList;
class xuiXMLNodeCache;

void readWordJumbleGameTiles(kaWordJumbleGameTiles& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                             int pass);

}  // namespace lum
