#pragma once
// The element reader of kaPlayerProfile (save<n>.mse); pass 1 only, when the
// whole file is parsed: the visited scenes take their item lists from the
// file's containers of the same ids. A missing attribute reads as 0, an empty
// text or false. Integers that name files or index anything are clamped to
// their ranges; the user name and the file name are taken as written.
namespace lum {

class kaPlayerProfile;
class xmlAttributeList;
class xuiXMLNodeCache;

void readPlayerProfile(kaPlayerProfile& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
