#pragma once
// The element reader of kaMatchOneGameItem: its group number and whether it
// is a wildcard (exactly "true"); pass 1 only.
namespace lum {

class kaMatchOneGameItem;
class xmlAttributeList;
class xuiXMLNodeCache;

void readMatchOneGameItem(kaMatchOneGameItem& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                          int pass);

}  // namespace lum
