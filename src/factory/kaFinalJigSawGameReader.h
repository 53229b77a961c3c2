#pragma once
// The element reader of kaFinalJigSawGame: its three sounds, the clock and the scorekeeper; both passes (pass 1's
// reading stays).
namespace lum {

class kaFinalJigSawGame;
class xmlAttributeList;
class xuiXMLNodeCache;

void readFinalJigSawGame(kaFinalJigSawGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
