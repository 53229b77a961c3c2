#pragma once
// The element reader of kaHScoreTable: its locks format, font, gender icons,
// column labels and arrow buttons; pass 1 only.
namespace lum {

class kaHScoreTable;
class xmlAttributeList;
class xuiXMLNodeCache;

void readHScoreTable(kaHScoreTable& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
