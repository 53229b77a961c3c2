#pragma once
// The element reader of kaJigSawGamePuzzle: the mask and home offsets, bounded like positions; both passes.
namespace lum {

class kaJigSawGamePuzzle;
class xmlAttributeList;
class xuiXMLNodeCache;

void readJigSawGamePuzzle(kaJigSawGamePuzzle& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                          int pass);

}  // namespace lum
