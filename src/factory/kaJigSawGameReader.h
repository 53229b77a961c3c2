#pragma once
// The element reader of kaJigSawGame: its two sounds, the clock and the scorekeeper; pass 1 only.
namespace lum {

class kaJigSawGame;
class xmlAttributeList;
class xuiXMLNodeCache;

// What the final jigsaw's reader shares: sounds 0 and 1, the clock and the scorekeeper.
void readJigSawGameSounds(kaJigSawGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache);
void readJigSawGame(kaJigSawGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
