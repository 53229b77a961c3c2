#pragma once
// The element reader of kaPlayerOnList (players.mse); pass 1 only. The name
// and the file are taken as written, never through the string table.
namespace lum {

class kaPlayerOnList;
class xmlAttributeList;
class xuiXMLNodeCache;

void readPlayerOnList(kaPlayerOnList& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
