#pragma once
// The element reader of kaListBox: the starting scroll offset in pass 0;
// font, highlight and gender icons in pass 1, once those nodes are known.
namespace lum {

class kaListBox;
class xmlAttributeList;
class xuiXMLNodeCache;

void readListBox(kaListBox& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
