#pragma once
// The element reader of kaWordJumbleGamePhrase: its phrase, an "@" reference
// resolved through the load's string table. A reference the table cannot
// resolve (its strings section missing) gives an empty phrase, never the
// reference itself as letters to play; pass 1 only.
namespace lum {

class kaWordJumbleGamePhrase;
class xmlAttributeList;
class xuiXMLNodeCache;

void readWordJumbleGamePhrase(kaWordJumbleGamePhrase& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                              int pass);

}  // namespace lum
