#pragma once
// The element reader of kaDialogImage: the frame's thirteen textures, found by their fixed ids; pass 1 only.
namespace lum {

class kaDialogImage;
class xmlAttributeList;
class xuiXMLNodeCache;

void readDialogImage(kaDialogImage& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
