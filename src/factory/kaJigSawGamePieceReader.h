#pragma once
// The element reader of kaJigSawGamePiece: the name of its image info; pass 1 only.
namespace lum {

class kaJigSawGamePiece;
class xmlAttributeList;
class xuiXMLNodeCache;

void readJigSawGamePiece(kaJigSawGamePiece& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
