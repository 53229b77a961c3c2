#pragma once
// The element reader of kaScore: its pop-up template, sounds, fonts, caption,
// vertical alignment and speed-bonus text; pass 1 only.
namespace lum {

class kaScore;
class xmlAttributeList;
class xuiXMLNodeCache;

void readScore(kaScore& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
