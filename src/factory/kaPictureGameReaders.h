#pragma once
// The element readers of the picture games, pass 1 only. The games' sounds,
// clock and scorekeeper are named by id and kept only when of their kind; an
// object's side is "left" (0) or "right" (1), anything else keeps it, and ox,
// oy are its image's source offset.
namespace lum {

class kaPlaceGame;
class kaPlaceGameObject;
class kaSilhouetteGame;
class kaSpotDiffGame;
class kaSpotDiffObject;
class xmlAttributeList;
class xuiXMLNodeCache;

void readPlaceGame(kaPlaceGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);
void readPlaceGameObject(kaPlaceGameObject& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);
// The same sounds as spotdiffgame's: the silhouette game plays and scores like the others.
void readSilhouetteGame(kaSilhouetteGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);
void readSpotDiffGame(kaSpotDiffGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);
void readSpotDiffObject(kaSpotDiffObject& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

}  // namespace lum
