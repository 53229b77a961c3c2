#pragma once
// The element reader of the final puzzles' objects (both kinds): textures,
// item flag, placed image and sound, availability, value, fly start, the
// kept offsets and the hit rectangle; it acts in pass 1.
namespace lum {

class kaFinalPuzzleObject;
class xmlAttributeList;
class xuiXMLNodeCache;

void readFinalPuzzleObject(kaFinalPuzzleObject& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                           int pass);

}  // namespace lum
