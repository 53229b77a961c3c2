#pragma once
// The element reader of kaSlider: the volume it drives ("typevalue", 1 music, else effects); pass 1 only.
namespace lum {

class kaSlider;
class xmlAttributeList;
class xuiXMLNodeCache;

void readSlider(kaSlider& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
