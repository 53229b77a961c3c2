#pragma once
// The element reader of kaEditBox: font, initial caption and caret texture; pass 1 only.
namespace lum {

class kaEditBox;
class xmlAttributeList;
class xuiXMLNodeCache;

void readEditBox(kaEditBox& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
