#pragma once
// The element reader of kaInteractiveStartItem: "refers" names its end item.
// Pass 1 only.
namespace lum {

class kaInteractiveStartItem;
class xmlAttributeList;
class xuiXMLNodeCache;

void readInteractiveStartItem(kaInteractiveStartItem& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                              int pass);

}  // namespace lum
