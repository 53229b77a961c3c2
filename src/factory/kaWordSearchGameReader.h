#pragma once
// The element reader of kaWordSearchGame: the found and clicked sounds, the
// clock and the scorekeeper, named by id and kept only when of their kind;
// pass 1 only.
namespace lum {

class kaWordSearchGame;
class xmlAttributeList;
class xuiXMLNodeCache;

void readWordSearchGame(kaWordSearchGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
