#pragma once
// The element reader of kaMatchTwoGameBoard: the pair count (kept only when
// 1 to 18), the four textures, the three sounds, the rule ("type"; an unknown
// word keeps the rule), the nine labels and the scorekeeper, each by id;
// pass 1 only. The board is read before its tiles, which copy its faces.
namespace lum {

class kaMatchTwoGameBoard;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMatchTwoGameBoard(kaMatchTwoGameBoard& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                           int pass);

}  // namespace lum
