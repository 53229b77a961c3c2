#pragma once
// The element reader of kaPda: every node the panel acts on, by id; read in pass 1.
namespace lum {

class kaPda;
class xmlAttributeList;
class xuiXMLNodeCache;

void readPda(kaPda& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
