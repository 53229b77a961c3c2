#pragma once
// The element reader of kaEyeSpySet: its line texts and its pieces. Pass 1
// only, while the document is parsed, so the pieces must come first.
namespace lum {

class kaEyeSpySet;
class xmlAttributeList;
class xuiXMLNodeCache;

void readEyeSpySet(kaEyeSpySet& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
