#pragma once
// The element reader of kaMatchOneGame: its two sounds, the clock and the
// scorekeeper, each named by id; pass 1 only.
namespace lum {

class kaMatchOneGame;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMatchOneGame(kaMatchOneGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
