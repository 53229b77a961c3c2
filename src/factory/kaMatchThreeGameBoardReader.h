#pragma once
// The attributes of the match-three board: its textures (named by id) and
// its rows and columns, kept within the board's largest side. Read in pass 1
// only; pass 2 does nothing.
namespace lum {

class kaMatchThreeGameBoard;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMatchThreeGameBoard(kaMatchThreeGameBoard& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                             int pass);

}  // namespace lum
