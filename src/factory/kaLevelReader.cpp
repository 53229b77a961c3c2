/*
 * Reads the level catalogue in pass 1. readLevels stores the mode on the catalogue, and readLevel
 * asks its parent for that mode to choose which group of fields to fill.
 */
#include "factory/kaLevelReader.h"

#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "factory/kaCommaList.h"
#include "xml/xmlAttributeList.h"

namespace lum {

void readLevels(kaLevels& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int pass) {
    if (pass != 1) return;
    // Exact names; any other text keeps the mode.
    const std::wstring mode = attributes.get(L"mode");
    if (mode == L"unlimited") node.setMode(kaLevels::kUnlimited);
    if (mode == L"seekfind") node.setMode(kaLevels::kSeekFind);
}

void readLevel(kaLevel& node, const xmlAttributeList& attributes, xuiXMLNodeCache&, int pass) {
    if (pass != 1) return;
    // Pass 1 reads the catalogue before its levels, so its mode is known here.
    const auto* levels = dynamic_cast<const kaLevels*>(node.getParent());
    // A level whose parent is no kaLevels, or whose catalogue has another mode, goes on to the
    // campaign fields. The return keeps the two groups apart: a location leaves scenes, clue and
    // time as they were, and a campaign level leaves location, sets and stdobjects alone.
    if (levels != nullptr && levels->getMode() == kaLevels::kUnlimited) {
        node.location = attributes.get(L"location");
        node.sets = attributes.getInt(L"sets");
        node.stdobjects = attributes.getInt(L"stdobjects");
        return;
    }
    node.setScenes(splitCommaList(attributes.get(L"scenes")));
    node.mapbg = attributes.getInt(L"mapbg");
    node.clue = attributes.getInt(L"clue");
    node.time = attributes.getInt(L"time");
    node.minigame = attributes.get(L"minigame");
    node.minigamescene = attributes.get(L"minigamescene");
}

}  // namespace lum
