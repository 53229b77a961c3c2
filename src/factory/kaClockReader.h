#pragma once
// The element reader of kaClock: the clock's font and alignments; pass 1 only.
namespace lum {

class kaClock;
class xmlAttributeList;
class xuiXMLNodeCache;

void readClock(kaClock& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
