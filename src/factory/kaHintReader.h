#pragma once
// The element reader of kaHint ("ka:rohint"): the game of each page that
// gives hints and the divider image. Pass 1 only.
namespace lum {

class kaHint;
class xmlAttributeList;
class xuiXMLNodeCache;

void readHint(kaHint& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
