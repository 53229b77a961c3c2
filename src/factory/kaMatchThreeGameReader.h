#pragma once
// The element reader of kaMatchThreeGame: its eight sounds, the clock, the
// scorekeeper and the number of bonus levels; pass 1 only.
namespace lum {

class kaMatchThreeGame;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMatchThreeGame(kaMatchThreeGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
