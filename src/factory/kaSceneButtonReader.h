#pragma once
// The element reader of kaSceneButton: the scene's name and its four icon textures; pass 1 only.
namespace lum {

class kaSceneButton;
class xmlAttributeList;
class xuiXMLNodeCache;

void readSceneButton(kaSceneButton& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
