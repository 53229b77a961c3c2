/*
 * Connects a score table to the nodes its attributes name, in pass 1. Two tables pair attribute
 * names with slots of kaHScoreTable, and a loop over each looks up the id and passes the node to
 * the slot's setter.
 */
#include "factory/kaHScoreTableReader.h"

#include "controls/xuiButton.h"
#include "controls/xuiLabel.h"
#include "factory/kaNodeReference.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"
#include "widgets/kaHScoreTable.h"

namespace lum {

namespace {

// The loop takes the slot from the row and not from its position, so rows can be added or
// reordered without touching the loop.
const IndexedAttribute kIcons[] = {
    {L"maleic", kaHScoreTable::kMaleIcon},
    {L"femaleic", kaHScoreTable::kFemaleIcon},
    {L"genic", kaHScoreTable::kOtherIcon},
};

const IndexedAttribute kColumns[] = {
    {L"labelname", kaHScoreTable::kNameColumn},
    {L"labelscore", kaHScoreTable::kScoreColumn},
    {L"labeltime", kaHScoreTable::kTimeColumn},
    {L"labellocks", kaHScoreTable::kLocksColumn},
};

}  // namespace

void readHScoreTable(kaHScoreTable& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (pass != 1) return;
    node.setLocksFormat(attributes.get(L"string"));
    node.setFont(findReference<xuiFont>(attributes, cache, L"font", kNodeFont));
    // The setter is called even when the id is missing or names another kind; the slot then gets
    // null.
    for (const IndexedAttribute& icon : kIcons)
        node.setIcon(icon.index, findReference<xuiTexture>(attributes, cache, icon.name, kNodeTexture));
    for (const IndexedAttribute& column : kColumns)
        node.setColumn(column.index, findReference<xuiLabel>(attributes, cache, column.name, kNodeLabel));
    // Both arrows go in one call, the up arrow first.
    node.setArrows(findReference<xuiButton>(attributes, cache, L"uparrowbutton", kNodeButton),
                   findReference<xuiButton>(attributes, cache, L"downarrowbutton", kNodeButton));
}

}  // namespace lum
