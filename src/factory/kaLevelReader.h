#pragma once
// The element readers of the level catalogue, pass 1 only: a catalogue's mode,
// and a level's campaign fields or, under an unlimited catalogue, a location's.
namespace lum {

class kaLevel;
class kaLevels;
class xmlAttributeList;
class xuiXMLNodeCache;

void readLevels(kaLevels& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);
void readLevel(kaLevel& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
