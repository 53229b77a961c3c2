#pragma once
// The element reader of the final puzzles' item box: its two arrow buttons;
// pass 1 only.
namespace lum {

class kaFinalPuzzleScrollItemBox;
class xmlAttributeList;
class xuiXMLNodeCache;

void readFinalPuzzleScrollItemBox(kaFinalPuzzleScrollItemBox& node, const xmlAttributeList& attributes,
                                  xuiXMLNodeCache& cache, int pass);

}  // namespace lum
