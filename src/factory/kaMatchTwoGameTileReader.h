#pragma once
// The element reader of kaMatchTwoGameTile: its value, its picture (a
// texture by id) and its group ("first", "second", "third"; anything else
// none); the faces and the shadow are copied from the board it stands on.
// Pass 1 only.
namespace lum {

class kaMatchTwoGameTile;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMatchTwoGameTile(kaMatchTwoGameTile& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                          int pass);

}  // namespace lum
