#pragma once
// The element reader of kaMatchTwoGame: the congratulations label by id;
// pass 1 only.
namespace lum {

class kaMatchTwoGame;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMatchTwoGame(kaMatchTwoGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
