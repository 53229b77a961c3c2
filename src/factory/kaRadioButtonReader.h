#pragma once
// The element reader of kaRadioButton: the three check boxes that mirror its first three children; pass 1 only.
namespace lum {

class kaRadioButton;
class xmlAttributeList;
class xuiXMLNodeCache;

void readRadioButton(kaRadioButton& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
