#pragma once
// The element reader of kaMatchOneGameBoard: the two tile faces (textures by
// id), whether items come from random groups ("isgrouped", exactly "true")
// and the wildcard chance, kept when the attribute is missing or no finite
// number; pass 1 only.
namespace lum {

class kaMatchOneGameBoard;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMatchOneGameBoard(kaMatchOneGameBoard& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                           int pass);

}  // namespace lum
