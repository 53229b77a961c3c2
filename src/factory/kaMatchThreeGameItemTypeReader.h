#pragma once
// The attributes of a match-three item type: its three pictures (textures
// named by id), frame grid and time, offset, and the key its id gives.
// Read in pass 1 only; pass 2 does nothing.
namespace lum {

class kaMatchThreeGameItemType;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMatchThreeGameItemType(kaMatchThreeGameItemType& node, const xmlAttributeList& attributes,
                                xuiXMLNodeCache& cache, int pass);

}  // namespace lum
