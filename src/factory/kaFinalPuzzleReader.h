#pragma once
// The element reader of the final puzzles (kaFinalPuzzle and the final
// silhouette puzzle): their three sounds and the scorekeeper; pass 1 only.
namespace lum {

class kaFinalPuzzle;
class xmlAttributeList;
class xuiXMLNodeCache;

void readFinalPuzzle(kaFinalPuzzle& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
