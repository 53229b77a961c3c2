#pragma once
// The element reader of kaMainMenu: its references, the welcome format and
// the fog and light timings (always read, so their defaults replace the
// constructor's); pass 1 only.
namespace lum {

class kaMainMenu;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMainMenu(kaMainMenu& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
