#pragma once
// The element reader of kaCluesFoundContainer: its sound; pass 1 only.
namespace lum {

class kaCluesFoundContainer;
class xmlAttributeList;
class xuiXMLNodeCache;

void readCluesFoundContainer(kaCluesFoundContainer& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                             int pass);

}  // namespace lum
