/*
 * Connects the search area to the sounds, fonts, clock and scorekeeper its element names, all on
 * pass 1 and all through one lookup that checks the node's kind.
 */
#include "factory/kaEyeSpyAreaReader.h"

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "render/xuiFont.h"
#include "scenes/kaEyeSpyArea.h"
#include "widgets/kaClock.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"

namespace lum {

namespace {

// The node an attribute names when it answers the kind; else null.
template <class T>
T* findReference(const xmlAttributeList& attributes, xuiXMLNodeCache& cache, const wchar_t* name, int kind) {
    // Null covers three cases: no such attribute, no node of that id, or a node of another kind.
    // The setters below then receive null.
    if (!attributes.has(name)) return nullptr;
    xuiNode* node = cache.find(attributes.get(name));
    return node != nullptr && node->isKindOf(kind) ? dynamic_cast<T*>(node) : nullptr;
}

}  // namespace

void readEyeSpyArea(kaEyeSpyArea& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    // The position in this array is the sound index passed to setSound, so the order of the names
    // must match the area's numbering; the fonts below work the same way.
    const wchar_t* sounds[kaEyeSpyArea::kSoundCount] = {L"foundsfx", L"notfoundsfx", L"interactivepickupsfx",
                                                        L"cluerevealsfx", L"itemfillsfx"};
    for (int i = 0; i < kaEyeSpyArea::kSoundCount; ++i)
        node.setSound(i, findReference<xuiSFX>(attributes, cache, sounds[i], kNodeSFX));
    const wchar_t* fonts[kaEyeSpyArea::kFontCount] = {L"font1", L"font2", L"font3"};
    for (int i = 0; i < kaEyeSpyArea::kFontCount; ++i)
        node.setFont(i, findReference<xuiFont>(attributes, cache, fonts[i], kNodeFont));
    node.setClock(findReference<kaClock>(attributes, cache, L"clockeyespy", kKindClock));
    node.setScore(findReference<kaScore>(attributes, cache, L"scorekeeper", kNodeScore));
}

}  // namespace lum
