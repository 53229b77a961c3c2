#pragma once
// The element reader of kaHScoreRow: the row's values and locks format;
// pass 1 only. The name is read as written, never through the string table.
namespace lum {

class kaHScoreRow;
class xmlAttributeList;
class xuiXMLNodeCache;

void readHScoreRow(kaHScoreRow& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
