/*
 * Reads the place, silhouette and spot-the-difference games, and the objects of the first and
 * last, in pass 1. The game readers set their own sounds and share one template for clock and
 * scorekeeper; the object readers forward to another, which sets side and source offset and then
 * invalidates the object's rectangle. The templates ask for no common base class, just for the
 * methods they call.
 */
#include "factory/kaPictureGameReaders.h"

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "factory/kaNodeReference.h"
#include "minigames/place/kaPlaceGame.h"
#include "minigames/place/kaPlaceGameObject.h"
#include "minigames/silhouette/kaSilhouetteGame.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "minigames/spotdiff/kaSpotDiffObject.h"
#include "widgets/kaClock.h"

namespace lum {
namespace {

template <class Object>
void readSideAndOffset(Object& node, const xmlAttributeList& attributes) {
    const std::wstring side = attributes.get(L"side");
    // Two separate tests with no else: a missing or misspelt side matches neither, and setSide is
    // not called.
    if (side == L"left") node.setSide(0);
    if (side == L"right") node.setSide(1);
    node.setSourceOffset(attributes.getPosition(L"ox"), attributes.getPosition(L"oy"));
    // Comes after the setters so that the rectangle is taken from the object's new state.
    node.invalidateRect(node.getRect(false));
}

template <class Game>
void readClockAndScore(Game& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache) {
    node.setClock(findReference<kaClock>(attributes, cache, L"clock", kKindClock));
    node.setScorekeeper(findReference<kaScore>(attributes, cache, L"scorekeeper", kNodeScore));
}

}  // namespace

void readPlaceGame(kaPlaceGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    // The order is the slot order, as the loop indexes this array by slot; it must hold at least
    // kSoundCount names.
    const wchar_t* const sounds[] = {L"pickupsfx", L"placedsfx", L"missplacedsfx", L"doorsfx"};
    for (int slot = 0; slot < kaPlaceGame::kSoundCount; ++slot) {
        node.setSound(slot, findReference<xuiSFX>(attributes, cache, sounds[slot], kNodeSFX));
    }
    readClockAndScore(node, attributes, cache);
}

void readPlaceGameObject(kaPlaceGameObject& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int pass) {
    if (pass == 1) readSideAndOffset(node, attributes);
}

void readSilhouetteGame(kaSilhouetteGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    // Attribute and setter differ in name here: foundsfx is the success sound, notfoundsfx the
    // wrong one.
    node.setSuccessSound(findReference<xuiSFX>(attributes, cache, L"foundsfx", kNodeSFX));
    node.setWrongSound(findReference<xuiSFX>(attributes, cache, L"notfoundsfx", kNodeSFX));
    readClockAndScore(node, attributes, cache);
}

void readSpotDiffGame(kaSpotDiffGame& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setFoundSound(findReference<xuiSFX>(attributes, cache, L"foundsfx", kNodeSFX));
    node.setNotFoundSound(findReference<xuiSFX>(attributes, cache, L"notfoundsfx", kNodeSFX));
    readClockAndScore(node, attributes, cache);
}

void readSpotDiffObject(kaSpotDiffObject& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int pass) {
    if (pass == 1) readSideAndOffset(node, attributes);
}

}  // namespace lum
