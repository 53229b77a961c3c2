#pragma once
// The element reader of kaWordJumbleGame: its sounds, clock and scorekeeper,
// each named by id and kept only when of its kind; pass 1 only.
namespace lum {

class kaWordJumbleGame;
class xmlAttributeList;
class xuiXMLNodeCache;

void readWordJumbleGame(kaWordJumbleGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
